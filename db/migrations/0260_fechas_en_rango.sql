-- Every date a user stores is a real date of the practice: from 1900-01-01 up to ten years
-- ahead (a birth date up to today). Infinity, dates before Christ and the year 2999 typed by
-- mistake are refused whoever writes them (a window, a statement, a function), with a message
-- that names the value's meaning but never the value itself: the message travels to the
-- client and must not carry a patient's data anywhere.
--
-- A row saved before this rule keeps its dates: an update is checked only in the dates it
-- changes, so an old row is still editable in its other columns.

-- The dates users write, with their meaning for the message. The server's own stamps (the
-- record log, the histories, the audit columns set by triggers) are not listed.
CREATE TABLE fechas_vigiladas (
  tabla name NOT NULL,
  columna name NOT NULL,
  descripcion text NOT NULL,
  es_nacimiento boolean NOT NULL DEFAULT false,
  PRIMARY KEY (tabla, columna)
);

INSERT INTO fechas_vigiladas (tabla, columna, descripcion, es_nacimiento) VALUES
  ('alergias_paciente', 'fecha_registro', 'la fecha de registro de la alergia', false),
  ('ausencias', 'fecha_agenda', 'la fecha de la hora de la ausencia', false),
  ('ausencias', 'fecha_aviso', 'la fecha del aviso de la ausencia', false),
  ('chequeo_de_reserva', 'fecha_lista', 'la fecha de la reserva chequeada', false),
  ('chequeo_de_reserva', 'fecha_chequeo', 'el momento del chequeo de la reserva', false),
  ('constancias_ges', 'fecha_notificacion', 'la fecha de la notificación GES', false),
  ('constancias_ges', 'registrado', 'el momento de registro de la constancia GES', false),
  ('consultas_paciente', 'fecha_consulta', 'la fecha de la consulta', false),
  ('consultas_paciente_nutricionales', 'fecha_consulta', 'la fecha de la consulta nutricional',
   false),
  ('detalle_imagenes', 'fecha_imagen', 'la fecha de la imagen', false),
  ('detalle_pdfs', 'fecha_pdf', 'la fecha del PDF', false),
  ('ediciones_de_reserva', 'fecha_hora_inicio', 'el inicio de la edición de la reserva', false),
  ('ediciones_de_reserva', 'fecha_hora_fin', 'el fin de la edición de la reserva', false),
  ('examenes_varesco_paciente', 'fecha_orden', 'la fecha de la orden de exámenes', false),
  ('ficha_paciente', 'fecnac_paciente', 'la fecha de nacimiento del paciente', true),
  ('ficha_paciente', 'fecha_ingreso', 'la fecha de ingreso del paciente', false),
  ('ficha_paciente', 'fecha_graba', 'la fecha de grabación de la ficha', false),
  ('ficha_paciente', 'actualizacion_prevision', 'la fecha de actualización de la previsión',
   false),
  ('fichas_generadas', 'ficgen_fecemi', 'la fecha de emisión del respaldo', false),
  ('ges_paciente', 'fecha_registro', 'la fecha de registro del problema GES', false),
  ('horas_medicas', 'fecha_agenda', 'la fecha de la hora médica', false),
  ('horas_medicas', 'fecha_insercion', 'el momento de creación de la hora médica', false),
  ('horas_medicas', 'fecha_modificacion', 'el momento de modificación de la hora médica', false),
  ('imagenes', 'imv_fecha', 'la fecha de la imagen', false),
  ('licencias_consulta', 'fecha_consulta', 'la fecha de la consulta de la licencia', false),
  ('licencias_consulta', 'fecha_licencia', 'la fecha de emisión de la licencia', false),
  ('licencias_consulta', 'fecha_desde', 'la fecha de inicio de la licencia', false),
  ('licencias_consulta', 'fecha_hasta', 'la fecha de término de la licencia', false),
  ('lista_de_espera', 'fecha_lista', 'la fecha de la reserva', false),
  ('lista_de_espera', 'fecha_reserva', 'el momento en que se reservó la hora', false),
  ('mensajes', 'men_fecha', 'la fecha del mensaje', false),
  ('notas_agenda', 'fecha', 'la fecha de la nota de agenda', false),
  ('notas_agenda', 'fecha_grabacion', 'la fecha de grabación de la nota de agenda', false),
  ('set_paciente', 'set_fecha_consulta', 'la fecha de la consulta del documento', false),
  ('set_resultado_examenes', 'set_fecha_examen', 'la fecha del resultado de exámenes', false),
  ('usuarios', 'fecha_de_registro', 'la fecha de registro de la cuenta', false),
  ('redes_de_atencion', 'fecha_creacion', 'la fecha de creación de la red', false),
  ('redes_de_atencion_usuario', 'rda_fecha_aceptacion', 'la fecha de aceptación en la red',
   false);

-- Refuses a listed date of the row outside its range. It runs after the row's other BEFORE
-- triggers (its name sorts last), so a date another trigger sets is checked as it will be kept.
CREATE FUNCTION tv_fechas_en_rango() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = public, pg_temp AS $$
DECLARE
  v_nueva jsonb := to_jsonb(NEW);
  v_vieja jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
  v_hoy constant date := current_date;
  v_fecha date;
  v_ultima date;
  f record;
BEGIN
  FOR f IN
    SELECT columna, descripcion, es_nacimiento FROM fechas_vigiladas
    WHERE tabla = TG_TABLE_NAME ORDER BY columna
  LOOP
    CONTINUE WHEN v_nueva ->> f.columna IS NULL;
    CONTINUE WHEN v_vieja IS NOT NULL AND (v_nueva -> f.columna) = (v_vieja -> f.columna);
    -- A timestamp's text reads as its day; infinity and BC dates read as themselves.
    v_fecha := (v_nueva ->> f.columna)::date;
    v_ultima := CASE WHEN f.es_nacimiento THEN v_hoy ELSE (v_hoy + interval '10 years')::date END;
    IF v_fecha < DATE '1900-01-01' OR v_fecha > v_ultima OR NOT isfinite(v_fecha) THEN
      RAISE EXCEPTION USING ERRCODE = '23514', TABLE = TG_TABLE_NAME, COLUMN = f.columna,
        MESSAGE = upper(left(f.descripcion, 1)) || substr(f.descripcion, 2)
                  || ' está fuera del rango permitido.';
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION tv_fechas_en_rango() FROM PUBLIC;

DO $$
DECLARE
  t name;
BEGIN
  FOR t IN SELECT DISTINCT tabla FROM fechas_vigiladas ORDER BY tabla LOOP
    EXECUTE format('CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON %I '
                   'FOR EACH ROW EXECUTE FUNCTION tv_fechas_en_rango()', t);
  END LOOP;
END
$$;

-- The users' parameters: a user writes only what the program's windows save (his colours and
-- the dashboard at start-up, his folders for images and PDFs). The rest, among it the coded
-- exam button and the exam order counter, is set by the installer or the server's functions.
REVOKE INSERT, UPDATE ON parametros_de_usuarios FROM tv_usuarios;
GRANT INSERT (login, parusu_ruta_imagenes, parusu_ruta_pdfs) ON parametros_de_usuarios
  TO tv_usuarios;
GRANT UPDATE (colfor_nombre, parusu_mostrar_dashboard_automaticamente, parusu_ruta_imagenes,
              parusu_ruta_pdfs) ON parametros_de_usuarios TO tv_usuarios;
