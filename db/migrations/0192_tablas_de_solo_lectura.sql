-- Shared tables are read-only to users, nothing deletes by default, and authored rows keep
-- their author.
--
-- One server holds many care networks, so a table a user may write either filters its rows
-- by the session's network or login (row-level security) or is read-only to users: the
-- catalogues, the persons register and the system and tuning parameters change only through
-- the installer. Nothing is deletable unless a window deletes it, and an issued document, an
-- exam order or a stored file belongs to whoever wrote it.

-- Tables owned by the accounts' and the entry's own migrations keep the grants those give them.
CREATE FUNCTION tv_tabla_de_cuentas_o_entradas(p_tabla name) RETURNS boolean
  LANGUAGE sql IMMUTABLE
  SET search_path = public, pg_temp
AS $$
  SELECT p_tabla IN ('usuarios', 'redes_de_atencion', 'redes_de_atencion_usuario', 'permisos',
                     'niveles', 'roles', 'detalle_roles', 'centros_de_salud', 'profesionales',
                     'parametros_de_usuarios', 'mensajes', 'entradas_fallidas',
                     'registro_de_entradas_fallidas', 'recuperaciones_de_contrasena');
$$;

-- 1. Every table without row security is read-only to every role a client logs in as.
DO $$
DECLARE
  t name;
BEGIN
  FOR t IN
    SELECT c.relname FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
      AND NOT c.relrowsecurity AND NOT tv_tabla_de_cuentas_o_entradas(c.relname)
  LOOP
    EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %I FROM PUBLIC, tv_usuarios, '
                   'tv_publico', t);
  END LOOP;
END
$$;

-- Views are only read: a view with its owner's rights (the parameters' view) would otherwise
-- write the table behind it as its owner.
DO $$
DECLARE
  v name;
BEGIN
  FOR v IN
    SELECT c.relname FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('v', 'm')
  LOOP
    EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %I FROM PUBLIC, tv_usuarios, '
                   'tv_publico', v);
  END LOOP;
END
$$;

-- The patient form's counters of provisional RUTs live in the system parameters: the counter
-- moves under the schema's rights, for a user of some network only.
CREATE OR REPLACE FUNCTION sp_tomarutficticio() RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = public, pg_temp
AS $$
DECLARE
  v_rut integer;
BEGIN
  IF tv_login() IS NOT NULL AND cardinality(tv_redes()) = 0 THEN
    RAISE EXCEPTION 'No tiene autorización para crear pacientes.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  UPDATE parametros_sistema
  SET par_rut_ficticio = CASE WHEN par_rut_ficticio IS NULL THEN 80000000
                              ELSE par_rut_ficticio + 1 END
  RETURNING par_rut_ficticio INTO v_rut;
  RETURN v_rut;
END
$$;

CREATE OR REPLACE FUNCTION sp_tomarutpaciente() RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = public, pg_temp
AS $$
DECLARE
  v_rut integer;
BEGIN
  IF tv_login() IS NOT NULL AND cardinality(tv_redes()) = 0 THEN
    RAISE EXCEPTION 'No tiene autorización para crear pacientes.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  UPDATE parametros_sistema
  SET par_rut_paciente = CASE WHEN par_rut_paciente IS NULL THEN 90000000
                              ELSE par_rut_paciente + 1 END
  RETURNING par_rut_paciente INTO v_rut;
  RETURN v_rut;
END
$$;
REVOKE ALL ON FUNCTION sp_tomarutficticio(), sp_tomarutpaciente() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sp_tomarutficticio(), sp_tomarutpaciente() TO tv_usuarios;

-- 2. No default privilege writes: a new table grants what its windows need, itself.
ALTER DEFAULT PRIVILEGES REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON TABLES FROM tv_usuarios;
-- Numbering takes the next value; moving a counter back (setval) would make every network's
-- next rows collide.
REVOKE UPDATE ON ALL SEQUENCES IN SCHEMA public FROM tv_usuarios;
ALTER DEFAULT PRIVILEGES REVOKE UPDATE ON SEQUENCES FROM tv_usuarios;

-- DELETE only where a window deletes: the login's own lists, the network's editable lists and
-- agenda, the record's allergies and GES problems, sick leaves, exam orders, stored images and
-- PDFs, and record backups.
DO $$
DECLARE
  t name;
BEGIN
  FOR t IN
    SELECT c.relname FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
      AND NOT tv_tabla_de_cuentas_o_entradas(c.relname)
      AND c.relname NOT IN (
        'alias', 'zoom_usuario', 'grupos_imagenes', 'grupos_pdfs', 'imagenes', 'mi_receta',
        'detalle_mi_receta', 'set_cirugias', 'set_clinicas', 'set_evaluacion', 'set_examenes',
        'set_formasdepago', 'set_medicamentos', 'set_parametros', 'set_plazos',
        'set_posologias', 'set_resultado_examenes',
        'actividad', 'digestion', 'frecuencias_de_consumo', 'valores_de_medidas',
        'horario_profesionales', 'horas_medicas', 'lista_de_espera',
        'alergias_paciente', 'ges_paciente', 'licencias_consulta', 'examenes_varesco_paciente',
        'detalle_imagenes', 'detalle_pdfs', 'fichas_generadas')
  LOOP
    EXECUTE format('REVOKE DELETE, TRUNCATE ON %I FROM PUBLIC, tv_usuarios, tv_publico', t);
  END LOOP;
END
$$;

-- The space tallies are kept by the server's triggers only.
REVOKE INSERT, UPDATE ON espacio_fichas_atendidas, espacio_por_login, espacio_por_profesional
  FROM tv_usuarios;
-- The bank data is read only: no window writes it.
REVOKE INSERT, UPDATE ON set_cuenta FROM tv_usuarios;

-- Deleting a record reaches every table of the record, including those users may not delete
-- from; it checks the caller is the network's superuser, so it runs with the schema's rights.
ALTER FUNCTION sp_eliminafichapaciente(integer, text, text, text)
  SECURITY DEFINER SET search_path = public, pg_temp;

-- 3. Authored rows. The author column is the session's login (or account id) when the row is
-- written and keeps it afterwards, whatever a statement sets.
CREATE FUNCTION tv_sella_autor() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = public, pg_temp
AS $$
DECLARE
  v_columna text := TG_ARGV[0];
  v_valor jsonb;
BEGIN
  -- The installer's own sessions (no program login) load and repair data as they are.
  IF tv_login() IS NULL THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    v_valor := to_jsonb(OLD) -> v_columna;
  ELSE
    v_valor := CASE TG_ARGV[1] WHEN 'id' THEN to_jsonb(tv_usu_id()) ELSE to_jsonb(tv_login()) END;
  END IF;
  IF (to_jsonb(NEW) -> v_columna) IS DISTINCT FROM v_valor THEN
    NEW := jsonb_populate_record(NEW, jsonb_build_object(v_columna, v_valor));
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION tv_sella_autor() FROM PUBLIC;

-- Issued documents: read within the network, written and rewritten only by their author,
-- never deleted.
DROP POLICY de_la_red ON set_paciente;
CREATE POLICY lee ON set_paciente FOR SELECT TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = set_paciente.set_ficha_paciente));
CREATE POLICY agrega ON set_paciente FOR INSERT TO tv_usuarios
  WITH CHECK (set_login = (SELECT tv_login())
              AND EXISTS (SELECT 1 FROM ficha_paciente f
                          WHERE f.ficha_paciente = set_paciente.set_ficha_paciente));
CREATE POLICY cambia_propias ON set_paciente FOR UPDATE TO tv_usuarios
  USING (set_login = (SELECT tv_login()))
  WITH CHECK (set_login = (SELECT tv_login())
              AND EXISTS (SELECT 1 FROM ficha_paciente f
                          WHERE f.ficha_paciente = set_paciente.set_ficha_paciente));
CREATE TRIGGER set_paciente_sella_autor BEFORE INSERT OR UPDATE ON set_paciente
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('set_login', 'login');

-- GES notices are only added; the notifying login is the session's.
CREATE TRIGGER constancias_ges_sella_autor BEFORE INSERT OR UPDATE ON constancias_ges
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('login', 'login');

-- Exam orders: the ordering login changes and deletes its own orders only.
DROP TRIGGER examenes_varesco_paciente_sella_login ON examenes_varesco_paciente;
CREATE TRIGGER examenes_varesco_paciente_sella_autor
  BEFORE INSERT OR UPDATE ON examenes_varesco_paciente
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('login', 'login');
CREATE POLICY solo_el_autor_cambia ON examenes_varesco_paciente AS RESTRICTIVE FOR UPDATE
  TO tv_usuarios USING (login = (SELECT tv_login())) WITH CHECK (login = (SELECT tv_login()));
CREATE POLICY solo_el_autor_borra ON examenes_varesco_paciente AS RESTRICTIVE FOR DELETE
  TO tv_usuarios USING (login = (SELECT tv_login()));

-- Stored images and PDFs: whoever stored one is its author; only he deletes it.
CREATE TRIGGER detalle_imagenes_sella_autor BEFORE INSERT OR UPDATE ON detalle_imagenes
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('login', 'login');
CREATE POLICY solo_el_autor_borra ON detalle_imagenes AS RESTRICTIVE FOR DELETE TO tv_usuarios
  USING (login = (SELECT tv_login()));
CREATE TRIGGER detalle_pdfs_sella_autor BEFORE INSERT OR UPDATE ON detalle_pdfs
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('login', 'login');
CREATE POLICY solo_el_autor_borra ON detalle_pdfs AS RESTRICTIVE FOR DELETE TO tv_usuarios
  USING (login = (SELECT tv_login()));

-- Record backups: the requesting account stays the requester.
DROP TRIGGER fichas_generadas_sella_usu_id ON fichas_generadas;
CREATE TRIGGER fichas_generadas_sella_autor BEFORE INSERT OR UPDATE ON fichas_generadas
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('usu_id', 'id');

-- The hours an agenda was opened with keep who opened them.
DROP TRIGGER horas_medicas_sella_login_insercion ON horas_medicas;
CREATE TRIGGER horas_medicas_sella_autor BEFORE INSERT OR UPDATE ON horas_medicas
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('login_insercion', 'login');

DROP FUNCTION tv_tabla_de_cuentas_o_entradas(name);
