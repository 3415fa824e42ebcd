-- Each user reaches only the rows of the care networks he belongs to, and his own personal
-- rows: the server enforces it with row policies on the users' group role.
--
-- A login may belong to several networks (redes_de_atencion_usuario), and the network chosen
-- at "Entrar" is only a choice among them: the policies key on the set of the session's
-- networks (tv_redes()), which is what he may reach anyway by logging in again.
-- The schema owner and superusers (the migrator, the tests' own connection) pass as before.

-- The program login of the session's login role; NULL for a role that is no program user.
CREATE FUNCTION tv_login()
RETURNS citext
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT login FROM usuarios WHERE rol = session_user;
$$;

-- The networks where the session's user is an active, accepted member (what "Entrar" lets in).
CREATE FUNCTION tv_redes()
RETURNS citext[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(array_agg(ru.rda_nombre), '{}')
  FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login
  WHERE u.rol = session_user AND ru.rda_activo = 1 AND ru.rda_aceptado = 1;
$$;

-- The health centres of those networks: agenda, waiting list and absences hang from them.
CREATE FUNCTION tv_centros()
RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(array_agg(c.codigo_centro), '{}')
  FROM centros_de_salud c WHERE c.rda_nombre = ANY (tv_redes());
$$;

CREATE FUNCTION tv_usu_id()
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT usu_id FROM usuarios WHERE rol = session_user;
$$;

-- An account the session's user administers: he is an administrator of the users' window,
-- and the account is a member of one of his networks or of none at all (the last step of
-- taking it away).
CREATE FUNCTION tv_administra_cuenta(p_login citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(sp_nivelenformulario(tv_login()::text, 'FRusuarios'), 0) > 3
     AND (EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                  WHERE ru.login = p_login AND ru.rda_nombre = ANY (tv_redes()))
          OR NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE ru.login = p_login));
$$;

REVOKE ALL ON FUNCTION tv_login(), tv_redes(), tv_centros(), tv_usu_id(),
  tv_administra_cuenta(citext) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_login(), tv_redes(), tv_centros(), tv_usu_id(),
  tv_administra_cuenta(citext) TO tv_usuarios, tv_cuentas;

-- ---- A network's own rows -------------------------------------------------------------------
ALTER TABLE ficha_paciente ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON ficha_paciente TO tv_usuarios
  USING (rda_nombre = ANY (tv_redes())) WITH CHECK (rda_nombre = ANY (tv_redes()));

-- Record backups count in their author's used space even without a network written.
ALTER TABLE fichas_generadas ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON fichas_generadas TO tv_usuarios
  USING (rda_nombre = ANY (tv_redes()) OR (rda_nombre IS NULL AND usu_id = tv_usu_id()))
  WITH CHECK (rda_nombre = ANY (tv_redes()) OR (rda_nombre IS NULL AND usu_id = tv_usu_id()));

ALTER TABLE centros_de_salud ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON centros_de_salud TO tv_usuarios
  USING (rda_nombre = ANY (tv_redes())) WITH CHECK (rda_nombre = ANY (tv_redes()));

-- Through the patient's record: the subquery is itself narrowed by the record's policy.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['consultas_paciente', 'alergias_paciente', 'ges_paciente',
                           'licencias_consulta']
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format(
      'CREATE POLICY de_la_red ON %1$I TO tv_usuarios '
      'USING (EXISTS (SELECT 1 FROM ficha_paciente f WHERE f.ficha_paciente = %1$I.ficha_paciente)) '
      'WITH CHECK (EXISTS (SELECT 1 FROM ficha_paciente f '
      '                    WHERE f.ficha_paciente = %1$I.ficha_paciente))', t);
  END LOOP;
END
$$;

-- Stored files count in their uploader's used space, also those of no record.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['detalle_imagenes', 'detalle_pdfs']
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format(
      'CREATE POLICY de_la_red ON %1$I TO tv_usuarios '
      'USING (EXISTS (SELECT 1 FROM ficha_paciente f WHERE f.ficha_paciente = %1$I.ficha_paciente) '
      '       OR (ficha_paciente IS NULL AND login = tv_login())) '
      'WITH CHECK (EXISTS (SELECT 1 FROM ficha_paciente f '
      '                    WHERE f.ficha_paciente = %1$I.ficha_paciente) '
      '            OR (ficha_paciente IS NULL AND login = tv_login()))', t);
  END LOOP;
END
$$;

-- Through the health centre.
DO $$
DECLARE
  t text;
  c text;
BEGIN
  FOR t, c IN VALUES ('horas_medicas', 'codigo_centro'), ('lista_de_espera', 'codigo_centro'),
                     ('ausencias', 'codigo_centro'), ('horario_profesionales', 'codigo_centro'),
                     ('chequeo_de_reserva', 'codigo_centro'), ('notas_agenda', 'rdacds_id')
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY de_la_red ON %I TO tv_usuarios '
                   'USING (%2$I = ANY (tv_centros())) WITH CHECK (%2$I = ANY (tv_centros()))',
                   t, c);
  END LOOP;
END
$$;

-- Through the reservation.
ALTER TABLE ediciones_de_reserva ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON ediciones_de_reserva TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM lista_de_espera l WHERE l.id = ediciones_de_reserva.id_reserva))
  WITH CHECK (EXISTS (SELECT 1 FROM lista_de_espera l
                      WHERE l.id = ediciones_de_reserva.id_reserva));

-- ---- Logs and history: read within the network, added to, never changed -------------------
-- Rows of a deleted record stay (the deletion keeps them): their writer still reads them.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['log_ficha_paciente', 'log_cambios']
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format(
      'CREATE POLICY lee ON %1$I FOR SELECT TO tv_usuarios '
      'USING (login = tv_login() OR EXISTS (SELECT 1 FROM ficha_paciente f '
      '                                      WHERE f.ficha_paciente = %1$I.ficha_paciente))', t);
    -- Access rows without a record (a list of patients, an export) name only the writer.
    EXECUTE format(
      'CREATE POLICY agrega ON %1$I FOR INSERT TO tv_usuarios '
      'WITH CHECK (login = tv_login() AND (COALESCE(ficha_paciente, 0) = 0 '
      '            OR EXISTS (SELECT 1 FROM ficha_paciente f '
      '                       WHERE f.ficha_paciente = %1$I.ficha_paciente)))', t);
    EXECUTE format('REVOKE UPDATE, DELETE, TRUNCATE ON %I FROM tv_usuarios', t);
  END LOOP;
END
$$;

ALTER TABLE consultas_paciente_historial ENABLE ROW LEVEL SECURITY;
CREATE POLICY lee ON consultas_paciente_historial FOR SELECT TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = consultas_paciente_historial.ficha_paciente));
CREATE POLICY agrega ON consultas_paciente_historial FOR INSERT TO tv_usuarios
  WITH CHECK (EXISTS (SELECT 1 FROM ficha_paciente f
                      WHERE f.ficha_paciente = consultas_paciente_historial.ficha_paciente));
REVOKE UPDATE, DELETE, TRUNCATE ON consultas_paciente_historial FROM tv_usuarios;

ALTER TABLE log_login ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON log_login FOR SELECT TO tv_usuarios USING (login = tv_login());
CREATE POLICY agrega ON log_login FOR INSERT TO tv_usuarios WITH CHECK (login = tv_login());
REVOKE UPDATE, DELETE, TRUNCATE ON log_login FROM tv_usuarios;

-- ---- Per-login rows ---------------------------------------------------------------------------
DO $$
DECLARE
  t text;
  c text;
BEGIN
  FOR t, c IN VALUES ('zoom_usuario', 'login'),
                     ('alias', 'login'), ('set_formasdepago', 'setfdp_login')
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY propias ON %I TO tv_usuarios '
                   'USING (%2$I = tv_login()) WITH CHECK (%2$I = tv_login())', t, c);
  END LOOP;
END
$$;

-- A user's parameters are his own; an administrator creates them with an account of his
-- network and removes them with it.
ALTER TABLE parametros_de_usuarios ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON parametros_de_usuarios TO tv_usuarios
  USING (login = tv_login()) WITH CHECK (login = tv_login());
CREATE POLICY del_administrador ON parametros_de_usuarios TO tv_usuarios
  USING (tv_administra_cuenta(login)) WITH CHECK (tv_administra_cuenta(login));

-- Messages: the sender's and the addressee's; one writes only as himself.
ALTER TABLE mensajes ENABLE ROW LEVEL SECURITY;
CREATE POLICY lee ON mensajes FOR SELECT TO tv_usuarios
  USING (men_de = tv_login() OR men_para = tv_login());
CREATE POLICY escribe ON mensajes FOR INSERT TO tv_usuarios WITH CHECK (men_de = tv_login());
-- Marking as read, or answering: the addressee's and the sender's own rows.
CREATE POLICY marca ON mensajes FOR UPDATE TO tv_usuarios
  USING (men_de = tv_login() OR men_para = tv_login())
  WITH CHECK (men_de = tv_login() OR men_para = tv_login());
CREATE POLICY borra ON mensajes FOR DELETE TO tv_usuarios
  USING (men_de = tv_login() OR men_para = tv_login());

-- ---- Views read what the reader may read ---------------------------------------------------------
-- vparametros_sistema alone stays with its owner's rights: it is how the public role and the
-- users read the parameters without the FTP password's column.
DO $$
DECLARE
  v regclass;
BEGIN
  FOR v IN
    SELECT c.oid::regclass FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'v'
      AND c.relname <> 'vparametros_sistema'
  LOOP
    EXECUTE format('ALTER VIEW %s SET (security_invoker = true)', v);
  END LOOP;
END
$$;
