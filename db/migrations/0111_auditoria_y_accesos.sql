-- The record log, the change log, the consultation history and the login log are written by
-- the database: who (the session's login role and its program login), when (the server's
-- clock) and from where (the address the server sees; the computer name a workstation sends
-- stays beside it, only as what that workstation says of itself). Users add to the record log,
-- the change log and the history only through the functions that write them, and change or
-- delete none of them.
--
-- The access log: every reading of a patient's record, every list of patients a search shows
-- and every export of patient rows leaves a row of who, when, from where and which patient or
-- which search.

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['log_ficha_paciente', 'log_cambios', 'consultas_paciente_historial',
                           'log_login']
  LOOP
    -- NULL address: a local connection through the Unix socket.
    EXECUTE format('ALTER TABLE %I ADD COLUMN direccion inet DEFAULT inet_client_addr()', t);
  END LOOP;
END
$$;
ALTER TABLE log_ficha_paciente ADD COLUMN rol text NOT NULL DEFAULT session_user;
ALTER TABLE log_cambios ADD COLUMN rol text NOT NULL DEFAULT session_user;
ALTER TABLE log_login ADD COLUMN rol text NOT NULL DEFAULT session_user;

-- A BEFORE INSERT trigger: the first argument names the login column, the second the time
-- column. Whatever the statement sent, the row gets the session's role, address and the
-- server's time, and a program user's own login.
CREATE FUNCTION tv_sella_auditoria()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_rol text := CASE TG_TABLE_NAME WHEN 'consultas_paciente_historial' THEN 'rol_modificacion'
                                   ELSE 'rol' END;
BEGIN
  NEW := jsonb_populate_record(NEW, jsonb_build_object(
    TG_ARGV[1], date_trunc('second', localtimestamp),
    v_rol, session_user::text,
    'direccion', inet_client_addr()));
  IF tv_login() IS NOT NULL THEN
    NEW := jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], tv_login()));
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER log_ficha_paciente_sella BEFORE INSERT ON log_ficha_paciente
  FOR EACH ROW EXECUTE FUNCTION tv_sella_auditoria('login', 'fecha');
CREATE TRIGGER log_cambios_sella BEFORE INSERT ON log_cambios
  FOR EACH ROW EXECUTE FUNCTION tv_sella_auditoria('login', 'registrado');
CREATE TRIGGER consultas_paciente_historial_sella BEFORE INSERT ON consultas_paciente_historial
  FOR EACH ROW EXECUTE FUNCTION tv_sella_auditoria('login_modificacion', 'fecha_modificacion');
CREATE TRIGGER log_login_sella BEFORE INSERT ON log_login
  FOR EACH ROW EXECUTE FUNCTION tv_sella_auditoria('login', 'fecha_hora');
-- The change log's day is the server's too.
ALTER TABLE log_cambios ALTER COLUMN fecha_cambio SET DEFAULT current_date;
CREATE FUNCTION log_cambios_dia() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.fecha_cambio := current_date;
  RETURN NEW;
END
$$;
CREATE TRIGGER log_cambios_dia BEFORE INSERT ON log_cambios
  FOR EACH ROW EXECUTE FUNCTION log_cambios_dia();

-- ---- The record log -------------------------------------------------------------------------------

-- One row of the record log. Login, time and address are the server's (the trigger above);
-- the computer name is the workstation's own word. A program user logs only records of his
-- networks, or none (0).
CREATE OR REPLACE FUNCTION sp_grabalog_ficha_paciente(p_login text, p_fecha timestamp,
                                                      p_computador text, p_ficha bigint,
                                                      p_accion text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_login() IS NOT NULL AND coalesce(p_ficha, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM ficha_paciente f
                     WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = ANY (tv_redes())) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'La ficha ' || p_ficha || ' no es de tu red de atención.';
  END IF;
  INSERT INTO log_ficha_paciente (login, fecha, nombre_computador, ficha_paciente, accion)
  VALUES (coalesce(tv_login(), p_login::citext), localtimestamp, coalesce(p_computador, ''),
          coalesce(p_ficha, 0), p_accion);
END
$$;

-- ---- The change log -------------------------------------------------------------------------------

-- One row of the change log, from the functions that change a record. A record of another
-- network is refused; a deleted one (gone from every network) is still logged.
CREATE FUNCTION tv_graba_log_cambios(p_tipo text, p_login text, p_motivo text, p_ficha integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_login() IS NOT NULL
     AND EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = p_ficha AND NOT f.rda_nombre = ANY (tv_redes())) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'La ficha ' || p_ficha || ' no es de tu red de atención.';
  END IF;
  INSERT INTO log_cambios (tipo_cambio, login, motivo_cambio, ficha_paciente)
  VALUES (p_tipo, coalesce(tv_login(), p_login::citext), coalesce(p_motivo, ''), p_ficha);
END
$$;

-- As before; the change log gets the session's login.
CREATE OR REPLACE FUNCTION sp_actualizaprevisionfichadesdereservas(p_ficha integer,
                                                                   p_codigo integer,
                                                                   p_red text, p_login text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext;
  v_version integer;
  v_no constant text := 'No es posible actualizar la forma de pago de la ficha: ';
BEGIN
  SELECT f.login_paciente INTO v_login FROM ficha_paciente f
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = coalesce(p_red, '')::citext
  FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM rechaza_con_mensaje(v_no || 'la ficha no es de esta red de atención.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM set_formasdepago s
                 WHERE s.id = p_codigo AND s.setfdp_login = v_login) THEN
    PERFORM rechaza_con_mensaje(v_no || 'esa forma de pago no está entre las del profesional de la ficha.');
  END IF;
  UPDATE ficha_paciente SET codigo_prevision = p_codigo WHERE ficha_paciente = p_ficha
  RETURNING version INTO v_version;
  PERFORM tv_graba_log_cambios('PREVISION', p_login, 'MULTIPLES FORMAS DE PAGO EN LISTA DE ESPERA',
                               p_ficha);
  RETURN v_version;
END;
$$;

-- As before, but the superuser who deletes is the session's user, and the deletion is logged
-- under his login.
CREATE OR REPLACE FUNCTION sp_eliminafichapaciente(p_ficha integer, p_motivo text,
                                                   p_login text, p_red text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_esquema oid := (SELECT c.relnamespace FROM pg_class c WHERE c.oid = 'ficha_paciente'::regclass);
  v_tabla text;
  v_pendientes text[];
  v_quedan text[];
  v_error text;
BEGIN
  IF coalesce(tv_nivel_de_sesion(p_red, NULL), (
       SELECT n.nombre_nivel FROM redes_de_atencion_usuario ru
       JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
       WHERE tv_login() IS NULL AND ru.login = p_login::citext
         AND ru.rda_nombre = p_red::citext)) IS DISTINCT FROM 'SUPERUSUARIO' THEN
    RETURN 1;
  END IF;
  PERFORM 1 FROM ficha_paciente f
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_red::citext
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 2;
  END IF;
  -- A foreign key checked only at the commit would fail after the log was written.
  SET CONSTRAINTS ALL IMMEDIATE;

  FOR v_tabla IN
    SELECT format('%I.%I', n.nspname, c.relname)
    FROM tablas_conservadas_al_eliminar_ficha t
    JOIN pg_class c ON c.relname = t.tabla AND c.relnamespace = v_esquema
    JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE t.accion = 'DESVINCULA'
  LOOP
    EXECUTE format('UPDATE %s SET ficha_paciente = NULL WHERE ficha_paciente = $1', v_tabla)
      USING p_ficha;
  END LOOP;

  SELECT coalesce(array_agg(format('%I.%I', n.nspname, c.relname) ORDER BY c.relname), '{}')
  INTO v_pendientes
  FROM pg_attribute a
  JOIN pg_class c ON c.oid = a.attrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
  WHERE a.attname = 'ficha_paciente' AND a.attnum > 0 AND NOT a.attisdropped
    AND c.relkind IN ('r', 'p') AND NOT c.relispartition AND c.relnamespace = v_esquema
    AND c.relname <> 'ficha_paciente'
    AND c.relname NOT IN (SELECT t.tabla FROM tablas_conservadas_al_eliminar_ficha t);

  WHILE cardinality(v_pendientes) > 0 LOOP
    v_quedan := '{}';
    FOREACH v_tabla IN ARRAY v_pendientes LOOP
      BEGIN
        EXECUTE format('DELETE FROM %s WHERE ficha_paciente = $1', v_tabla) USING p_ficha;
      EXCEPTION WHEN foreign_key_violation THEN
        v_quedan := v_quedan || v_tabla;
        v_error := SQLERRM;
      END;
    END LOOP;
    IF cardinality(v_quedan) = cardinality(v_pendientes) THEN
      RAISE EXCEPTION 'la ficha % no se puede eliminar: %', p_ficha, v_error
        USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_pendientes := v_quedan;
  END LOOP;

  DELETE FROM ficha_paciente WHERE ficha_paciente = p_ficha;
  PERFORM tv_graba_log_cambios('ELIMINACION', p_login, p_motivo, p_ficha);
  RETURN 0;
END
$$;

-- ---- The consultation's history -----------------------------------------------------------------

-- Written by the database alone (the users may not insert), with the session's login.
CREATE OR REPLACE FUNCTION guarda_version_de_consulta() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF (OLD.anamnesis, OLD.examen_fisico, OLD.indicaciones, OLD.diagnostico, OLD.motivo,
      OLD.temperatura_axilar, OLD.hgt, OLD.presion_arterial, OLD.pulso, OLD.saturometria,
      OLD.peso, OLD.talla, OLD.imc)
     IS NOT DISTINCT FROM
     (NEW.anamnesis, NEW.examen_fisico, NEW.indicaciones, NEW.diagnostico, NEW.motivo,
      NEW.temperatura_axilar, NEW.hgt, NEW.presion_arterial, NEW.pulso, NEW.saturometria,
      NEW.peso, NEW.talla, NEW.imc)
     OR OLD.transaccion_alta = txid_current() THEN
    RETURN NEW;
  END IF;
  IF EXISTS (SELECT 1 FROM consultas_paciente_historial h
             WHERE h.ficha_paciente = OLD.ficha_paciente
               AND h.fecha_consulta = OLD.fecha_consulta
               AND h.transaccion = txid_current()) THEN
    RETURN NEW;
  END IF;
  INSERT INTO consultas_paciente_historial (
    ficha_paciente, fecha_consulta, version, codigo_profesional, anamnesis, examen_fisico,
    indicaciones, diagnostico, motivo, temperatura_axilar, hgt, presion_arterial, pulso,
    saturometria, peso, talla, imc, login_modificacion)
  VALUES (
    OLD.ficha_paciente, OLD.fecha_consulta, OLD.version, OLD.codigo_profesional, OLD.anamnesis,
    OLD.examen_fisico, OLD.indicaciones, OLD.diagnostico, OLD.motivo, OLD.temperatura_axilar,
    OLD.hgt, OLD.presion_arterial, OLD.pulso, OLD.saturometria, OLD.peso, OLD.talla, OLD.imc,
    coalesce(tv_login(), nullif(current_setting('tervalon.login', true), '')::citext));
  RETURN NEW;
END;
$$;

REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON log_ficha_paciente, log_cambios,
  consultas_paciente_historial FROM tv_usuarios;

-- ---- The access log -------------------------------------------------------------------------------

CREATE TABLE log_accesos (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  fecha timestamptz NOT NULL DEFAULT now(),
  rol text NOT NULL DEFAULT session_user,
  login citext,
  direccion inet DEFAULT inet_client_addr(),
  -- 'LEE FICHA', 'BUSCA PACIENTES' or 'EXPORTA'.
  tipo text NOT NULL CHECK (tipo IN ('LEE FICHA', 'BUSCA PACIENTES', 'EXPORTA')),
  rda_nombre citext,
  ficha_paciente integer,
  -- The text searched, or what was exported.
  busqueda text,
  -- The patients (rows) the search listed or the export wrote.
  filas integer
);
CREATE INDEX log_accesos_ficha ON log_accesos (ficha_paciente, fecha);
CREATE INDEX log_accesos_login ON log_accesos (login, fecha);

ALTER TABLE log_accesos ENABLE ROW LEVEL SECURITY;
-- Read within the network (and one's own rows); written only by the functions below.
CREATE POLICY lee ON log_accesos FOR SELECT TO tv_usuarios
  USING (login = tv_login() OR rda_nombre = ANY (tv_redes()));
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON log_accesos FROM tv_usuarios;
GRANT SELECT ON log_accesos TO tv_usuarios;
-- A record's deletion keeps who read it.
INSERT INTO tablas_conservadas_al_eliminar_ficha VALUES ('log_accesos', 'CONSERVA');

-- One access row, with the session's user, the server's time and address. The network must
-- be one of the session's; a record named must be of that network.
CREATE FUNCTION sp_registraacceso(p_tipo text, p_red text, p_ficha integer, p_busqueda text,
                                  p_filas integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_exige_red_de_sesion(p_red);
  IF tv_login() IS NOT NULL AND coalesce(p_ficha, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM ficha_paciente f
                     WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_red::citext) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'La ficha ' || p_ficha || ' no es de tu red de atención.';
  END IF;
  INSERT INTO log_accesos (login, tipo, rda_nombre, ficha_paciente, busqueda, filas)
  VALUES (tv_login(), p_tipo, p_red, nullif(p_ficha, 0), p_busqueda, p_filas);
END
$$;

-- The patient row as the record loads it (as before); a row read is an access to the record.
CREATE OR REPLACE FUNCTION sp_traedatospaciente(p_rut integer, p_rda text)
RETURNS TABLE (login_paciente text, nombre_paciente text, nombre_social text,
               fecnac_paciente date, direccion_paciente text, nombre_comuna text,
               nombre_ocupacion text, ficha_historica text, email_paciente text,
               telefono1_paciente text, telefono2_paciente text, ficha_paciente integer,
               fecing_paciente date, rda_ficha integer, antecedentes text, gestaciones integer,
               partos integer, abortos integer, foto text, tipo_de_sangre text,
               codigo_prevision integer, sexo text, codigo_ecivil integer, reg_numero integer,
               codigo_tabaco integer, codigo_oh integer, version integer)
LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT coalesce(f.login_paciente::text, '') AS a1, coalesce(f.nombre_paciente, '') AS a2,
           coalesce(f.nombre_social, '') AS a3, coalesce(f.fecnac_paciente, date '1900-01-01') AS a4,
           coalesce(f.direccion_paciente, '') AS a5, coalesce(f.comuna_paciente, '') AS a6,
           coalesce(f.ocupacion_paciente, '') AS a7, f.ficha_historica AS a8,
           coalesce(f.email_paciente, '') AS a9, coalesce(f.telefono1_paciente, '') AS a10,
           coalesce(f.telefono2_paciente, '') AS a11, f.ficha_paciente AS a12,
           coalesce(f.fecha_ingreso, current_date) AS a13, f.rda_ficha AS a14,
           f.antecedentes AS a15, f.gestaciones AS a16, f.partos AS a17, f.abortos AS a18,
           f.foto AS a19, coalesce(f.grupo_sanguineo, '') AS a20,
           coalesce(f.codigo_prevision, 0) AS a21, coalesce(f.sexo, '') AS a22,
           coalesce(f.codigo_ecivil, 0) AS a23, coalesce(f.reg_numero, 0) AS a24,
           coalesce(f.codigo_tabaco, 0) AS a25, coalesce(f.codigo_oh, 0) AS a26,
           f.version AS a27
    FROM ficha_paciente f
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY f.ficha_paciente
    LIMIT 1
  LOOP
    PERFORM sp_registraacceso('LEE FICHA', p_rda, r.a12, NULL, 1);
    login_paciente := r.a1; nombre_paciente := r.a2; nombre_social := r.a3;
    fecnac_paciente := r.a4; direccion_paciente := r.a5; nombre_comuna := r.a6;
    nombre_ocupacion := r.a7; ficha_historica := r.a8; email_paciente := r.a9;
    telefono1_paciente := r.a10; telefono2_paciente := r.a11; ficha_paciente := r.a12;
    fecing_paciente := r.a13; rda_ficha := r.a14; antecedentes := r.a15; gestaciones := r.a16;
    partos := r.a17; abortos := r.a18; foto := r.a19; tipo_de_sangre := r.a20;
    codigo_prevision := r.a21; sexo := r.a22; codigo_ecivil := r.a23; reg_numero := r.a24;
    codigo_tabaco := r.a25; codigo_oh := r.a26; version := r.a27;
    RETURN NEXT;
  END LOOP;
END;
$$;

-- The history search (as before); each search that lists patients is an access.
CREATE OR REPLACE FUNCTION sp_historialpaciente(p_red text, p_patron text)
RETURNS TABLE ("Paciente" text, "Profesional" text, "Fecha" text, "Hora" text,
               "Centro de salud" text, "Estado" text, "RUT" text)
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  RETURN QUERY
  SELECT coalesce(l.nombre_paciente, ''), coalesce(p.nombre_profesional, ''),
         to_char(l.fecha_lista, 'DD-MM-YYYY'), to_char(l.hora, 'HH24:MI'), c.nombre_centro,
         coalesce(e.nombre_estado, ''),
         CASE WHEN coalesce(l.rut, 0) > 1 THEN l.rut || '-' || coalesce(l.vrut, '') ELSE '' END
  FROM lista_de_espera l
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
  LEFT JOIN estado_lista_espera e ON e.codigo_estado = l.codigo_estado
  WHERE c.rda_nombre = p_red::citext AND l.nombre_paciente ILIKE p_patron
  ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    PERFORM sp_registraacceso('BUSCA PACIENTES', p_red, NULL, p_patron, n);
  END IF;
END;
$$;
