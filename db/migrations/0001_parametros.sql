-- Parameter rows: one row of system parameters for the installation, one of tuning
-- parameters, one row of user parameters per login.
CREATE EXTENSION IF NOT EXISTS citext;
CREATE EXTENSION IF NOT EXISTS btree_gist;
CREATE EXTENSION IF NOT EXISTS pgcrypto;

CREATE TABLE parametros_sistema (
  par_id smallint PRIMARY KEY DEFAULT 1 CHECK (par_id = 1),
  par_ruta_home text NOT NULL,
  par_ruta_temp text NOT NULL,
  par_intervalo_timer_fichaclinica integer NOT NULL DEFAULT 60000,
  par_ip_servidor_ftp text NOT NULL DEFAULT '',
  par_usuario_ftp text NOT NULL DEFAULT '',
  par_pass_ftp text NOT NULL DEFAULT '',
  par_ruta_imagenes text NOT NULL DEFAULT 'imagenes',
  par_ruta_pdfs text NOT NULL DEFAULT 'pdfs',
  par_ruta_respaldo text NOT NULL DEFAULT 'respaldos',
  par_ruta_y_nombredll_acrobat text NOT NULL DEFAULT '',
  par_url_acrobat_reader text NOT NULL DEFAULT '',
  par_ip_servidor_de_datos text NOT NULL DEFAULT '',
  par_ip_servidor_php text NOT NULL DEFAULT '',
  par_ruta_php text NOT NULL DEFAULT '',
  par_url_sitio_web text NOT NULL DEFAULT '',
  par_rut_paciente integer,
  par_rut_ficticio integer,
  par_id_default_grupo_sanguineo text NOT NULL DEFAULT '',
  par_id_default_orientacion_sexual text NOT NULL DEFAULT '',
  par_id_default_region text NOT NULL DEFAULT '',
  par_id_default_tabaco text NOT NULL DEFAULT '',
  par_id_default_oh text NOT NULL DEFAULT ''
);

CREATE VIEW vparametros_sistema AS SELECT * FROM parametros_sistema;

CREATE TABLE parametros_sintonia (
  sin_id smallint PRIMARY KEY DEFAULT 1 CHECK (sin_id = 1),
  imagen_tamano_maximo integer,
  pdf_tamano_maximo integer,
  intervalo_refresh_lista_medico integer NOT NULL DEFAULT 60000,
  intervalo_refresh_lista_secretaria integer NOT NULL DEFAULT 30000,
  minutos_espera_edicion_reserva integer NOT NULL DEFAULT 5
);

CREATE VIEW vparametros_sintonia AS SELECT * FROM parametros_sintonia;

CREATE TABLE parametros_de_usuarios (
  login citext PRIMARY KEY,
  colfor_nombre text NOT NULL DEFAULT 'Default',
  parusu_mostrar_dashboard_automaticamente smallint NOT NULL DEFAULT 0,
  parusu_ruta_imagenes text NOT NULL DEFAULT '',
  parusu_ruta_pdfs text NOT NULL DEFAULT '',
  parusu_color_diferente_en_cada_estado__lista_espera smallint DEFAULT 1,
  parusu_lista_de_espera_resumida smallint DEFAULT 0,
  parusu_ocultar_revision_medico_lista_de_espera smallint DEFAULT 0,
  parusu_ocultar_codigo_prestacion_lista_de_espera smallint DEFAULT 0,
  parusu_ocultar_llegada_lista_de_espera smallint DEFAULT 0,
  parusu_ocultar_bono_lista_de_espera smallint DEFAULT 0,
  parusu_ocultar_signos_vitales_lista_de_espera smallint DEFAULT 0,
  parusu_ocultar_peso_talla_imc_lista_de_espera smallint DEFAULT 0,
  parusu_ocultar_id_lista_de_espera smallint DEFAULT 0,
  parusu_pasa_listadeespera_a_fichamedica_solo_eldiadereserva smallint DEFAULT 0,
  parusu_ocultar_ventana_emergente_signosvitales smallint DEFAULT 0,
  parusu_boton_imagenes_activo smallint DEFAULT 1,
  parusu_ver_boton_examenes_codificados smallint DEFAULT 0,
  parusu_ocultar_ssset_0 smallint DEFAULT 0,
  parusu_ocultar_ssset_1 smallint DEFAULT 0,
  parusu_ocultar_ssset_2 smallint DEFAULT 0,
  parusu_ocultar_ssset_3 smallint DEFAULT 0,
  parusu_ocultar_ssset_4 smallint DEFAULT 0,
  parusu_ocultar_ssset_5 smallint DEFAULT 0,
  parusu_ocultar_ssset_6 smallint DEFAULT 0,
  parusu_ocultar_ssset_7 smallint DEFAULT 0,
  parusu_ocultar_ssset_8 smallint DEFAULT 0,
  parusu_usar_solo_anamnesis_larga smallint DEFAULT 0,
  parusu_validaciones_light smallint DEFAULT 0,
  parusu_edad_con_meses_y_dias smallint DEFAULT 0,
  parusu_id_examenes_varesco integer NOT NULL DEFAULT 0
);

-- Creates the row of a new login with the defaults; an existing row is left as it is.
CREATE FUNCTION sp_creaparametroslogin(p_login text) RETURNS void
LANGUAGE sql AS $$
  INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
$$;

-- Seeds. Folders starting with "~/" are under the user's home folder on each workstation.
INSERT INTO parametros_sistema (
  par_ruta_home, par_ruta_temp, par_intervalo_timer_fichaclinica,
  par_ip_servidor_ftp, par_usuario_ftp, par_pass_ftp,
  par_ruta_imagenes, par_ruta_pdfs, par_ruta_respaldo,
  par_ruta_y_nombredll_acrobat, par_url_acrobat_reader,
  par_ip_servidor_de_datos, par_ip_servidor_php, par_ruta_php, par_url_sitio_web,
  par_rut_paciente, par_rut_ficticio,
  par_id_default_grupo_sanguineo, par_id_default_orientacion_sexual, par_id_default_region,
  par_id_default_tabaco, par_id_default_oh)
VALUES (
  '~/Tervalon', '~/Tervalon/temp', 60000,
  'file://~/Tervalon/almacen/', '', '',
  'imagenes', 'pdfs', 'respaldos',
  '/usr/lib/x86_64-linux-gnu/libQt6Pdf.so.6', 'https://packages.debian.org/bookworm/libqt6pdf6',
  'localhost', 'localhost', 'tervalon/', 'https://www.tervalon.cl',
  NULL, NULL,
  'NO INFORMADO', 'NO INFORMADA', 'METROPOLITANA', 'NO', 'NO');

INSERT INTO parametros_sintonia (imagen_tamano_maximo, pdf_tamano_maximo,
  intervalo_refresh_lista_medico, intervalo_refresh_lista_secretaria, minutos_espera_edicion_reserva)
VALUES (1048576, 12000000, 60000, 30000, 5);
