-- "Entrar" on a new server process reads less: its own rows without the policies' cascades.
--
-- The first statements of a new server process pay for every relation, policy and function
-- they meet. The login met the account-visibility cascade (every account of the session's
-- networks, to find his own row), the account manager's (every account he administers, to
-- find his own parameters) and, per overbooking hour, the waiting list's policy once more.

-- The account's row in the network it entered, as vusuarios gives it to his role: his own
-- account and membership (visible to him first of all; another login is found as the policies
-- let the session see it) and the professional of his RUT among his networks' ones. Read as
-- the owner, with the policies' own tests written in (everything for a session the policies do
-- not bind), the own row first, so that the rest is computed only for another login.
CREATE FUNCTION tv_usuario_de_entrada(p_login text, p_red text)
RETURNS SETOF vusuarios
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT u.usu_id, u.login, u.rut, u.dv, u.nombre, u.clave, u.oculta_campos, u.nombre_rol,
         u.fecha_de_registro, u.activo, COALESCE(p.codigo_profesional, 0), p.especialidad,
         ru.rda_nombre, ru.rda_nombre, ru.codigo_nivel, n.nombre_nivel, ru.rda_activo,
         ru.rda_aceptado, ru.rda_fecha_aceptacion, NULLIF(p.tratamiento_profesional, ''),
         p.nombre_profesional, p.rut_profesional, NULLIF(p.vrut_profesional, ''),
         NULLIF(p.rcm, ''), NULLIF(p.domicilio_profesional, ''),
         NULLIF(p.fono_profesional, ''), NULLIF(p.celular_profesional, ''),
         NULLIF(p.email_profesional::text, '')
  FROM (SELECT tv_login() AS yo) s
  JOIN usuarios u ON u.login = p_login::citext
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login AND ru.rda_nombre = p_red::citext
  LEFT JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
  LEFT JOIN LATERAL (
    SELECT pr.codigo_profesional, pr.especialidad, pr.tratamiento_profesional,
           pr.nombre_profesional, pr.rut_profesional, pr.vrut_profesional, pr.rcm,
           pr.domicilio_profesional, pr.fono_profesional, pr.celular_profesional,
           pr.email_profesional
    FROM profesionales pr
    WHERE pr.rut_profesional = u.rut
      AND (pr.codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[])
           OR (SELECT tv_sesion_sin_politicas()))
    ORDER BY pr.profesional_activo DESC, pr.codigo_profesional
    LIMIT 1) p ON true
  WHERE (u.login = s.yo
         OR (lower(u.login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_visibles())::text[])
         OR (SELECT tv_sesion_sin_politicas()))
    AND (ru.login = s.yo OR ru.rda_nombre = ANY ((SELECT tv_redes())::citext[])
         OR (SELECT tv_sesion_sin_politicas()));
$$;
REVOKE ALL ON FUNCTION tv_usuario_de_entrada(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_usuario_de_entrada(text, text) TO tv_usuarios;

-- A login's parameters as its policies let the session read them (his own; those of the
-- accounts he administers; every row for a session the policies do not bind), found by the
-- login's key as the owner. Through the table, a login's key cannot be searched before the
-- policies are tested (citext's comparison is not leakproof): every row was tested, and the
-- administrator's test gathered every account he administers, also to read one's own row.
CREATE FUNCTION tv_parametros_de_usuario(p_login text)
RETURNS SETOF parametros_de_usuarios
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.* FROM parametros_de_usuarios p
  WHERE p.login = p_login::citext
    AND (p.login = (SELECT tv_login())
         OR (lower(p.login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_administradas())::text[])
         OR (SELECT tv_sesion_sin_politicas()));
$$;
REVOKE ALL ON FUNCTION tv_parametros_de_usuario(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_parametros_de_usuario(text) TO tv_usuarios;

-- The indicators: whether an overbooking hour is taken is one probe of the waiting list in the
-- same statement, under its policy once, instead of a function (and the policy) per hour.
CREATE OR REPLACE FUNCTION sp_indicadoresdelprofesional(p_profesional integer, p_fecha date)
RETURNS TABLE (dia_de_hora_maxima text, hora_maxima text, proxima_fecha_fuera_horario text,
               proxima_hora_fuera_horario text, aclaracion_reserva text,
               proxima_fecha_fuera_horariohm text, proxima_hora_fuera_horariohm text,
               sobrecupos_del_dia integer, sobrecupos_del_dia_reservados integer,
               horas_insertadas_para_hoy integer, horas_modificadas_para_hoy integer)
LANGUAGE sql STABLE AS $$
  WITH horario AS MATERIALIZED (
    SELECT h.codigo_centro, h.dia_atencion, h.amcantidad_atenciones, h.amdesde, h.amhasta,
           h.pmcantidad_atenciones, h.pmdesde, h.pmhasta
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
  ), turnos AS (
    -- The end of each working day of the week, at any centre; the latest wins, and between
    -- equal ends the first day of the week.
    SELECT h.dia_atencion,
           max(CASE WHEN h.pmcantidad_atenciones > 0 THEN h.pmhasta END) AS fin_pm,
           max(CASE WHEN h.amcantidad_atenciones > 0 THEN h.amhasta END) AS fin_am
    FROM horario h
    GROUP BY h.dia_atencion
  ), jornada AS (
    SELECT t.dia_atencion, greatest(t.fin_pm, t.fin_am) AS fin
    FROM turnos t
    WHERE greatest(t.fin_pm, t.fin_am) IS NOT NULL
    ORDER BY greatest(t.fin_pm, t.fin_am) DESC,
             array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES',
                                  'SABADO', 'DOMINGO'], t.dia_atencion)
    LIMIT 1
  ), reserva AS (
    -- Absence entries are not reservations.
    SELECT l.fecha_lista, l.hora, coalesce(nullif(l.motivo, ''), l.nombre_paciente) AS obs
    FROM lista_de_espera l
    WHERE l.codigo_profesional = p_profesional AND l.fecha_lista >= p_fecha
      AND l.codigo_estado IS DISTINCT FROM 9
      AND l.tipo_paciente IS DISTINCT FROM 'AUSENCIA'
      AND NOT EXISTS (
        SELECT 1 FROM horario h
        WHERE h.codigo_centro = l.codigo_centro
          AND h.dia_atencion = nombre_dia_atencion(l.fecha_lista)
          AND ((h.amcantidad_atenciones > 0 AND l.hora >= h.amdesde AND l.hora < h.amhasta)
               OR (h.pmcantidad_atenciones > 0 AND l.hora >= h.pmdesde
                   AND l.hora < h.pmhasta)))
    ORDER BY l.fecha_lista, l.hora, l.id
    LIMIT 1
  ), hora AS (
    SELECT m.fecha_agenda, m.hora_medica
    FROM horas_medicas m
    WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda >= p_fecha
      AND NOT EXISTS (
        SELECT 1 FROM horario h
        WHERE h.codigo_centro = m.codigo_centro
          AND h.dia_atencion = nombre_dia_atencion(m.fecha_agenda)
          AND ((h.amcantidad_atenciones > 0 AND m.hora_medica >= h.amdesde
                AND m.hora_medica < h.amhasta)
               OR (h.pmcantidad_atenciones > 0 AND m.hora_medica >= h.pmdesde
                   AND m.hora_medica < h.pmhasta)))
    ORDER BY m.fecha_agenda, m.hora_medica, m.id
    LIMIT 1
  ), dia AS (
    SELECT
      count(*) FILTER (WHERE m.minutos_de_duracion = 0)::integer AS sobrecupos,
      count(*) FILTER (WHERE m.minutos_de_duracion = 0
                         AND EXISTS (SELECT 1 FROM lista_de_espera l
                                     WHERE l.codigo_centro = m.codigo_centro
                                       AND l.codigo_profesional = m.codigo_profesional
                                       AND l.fecha_lista = m.fecha_agenda
                                       AND l.hora = m.hora_medica))
        ::integer AS reservados,
      count(*) FILTER (WHERE m.fecha_insercion IS NOT NULL)::integer AS insertadas,
      count(*) FILTER (WHERE m.fecha_modificacion IS NOT NULL)::integer AS modificadas
    FROM horas_medicas m
    WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda = p_fecha
  )
  SELECT (SELECT j.dia_atencion FROM jornada j),
         (SELECT to_char(j.fin, 'HH24:MI') FROM jornada j),
         (SELECT to_char(r.fecha_lista, 'DD-MM-YYYY') FROM reserva r),
         (SELECT to_char(r.hora, 'HH24:MI') FROM reserva r),
         (SELECT r.obs FROM reserva r),
         (SELECT to_char(h.fecha_agenda, 'DD-MM-YYYY') FROM hora h),
         (SELECT to_char(h.hora_medica, 'HH24:MI') FROM hora h),
         d.sobrecupos, d.reservados, d.insertadas, d.modificadas
  FROM dia d;
$$;

-- The stored files' bytes from running totals: the login summed every image and PDF of the
-- doctor's, one record probe (and its policy) per file, on each login. Kept per login (as the
-- files' lower-case login) and per network of the file's record (lower case, as
-- ficha_paciente.red_busqueda; NULL for files of no record). A file whose record does not
-- exist, or has no network, is read by nobody under the policies and counts in no total.
-- Statement triggers keep them in the same transaction as the change, also under
-- session_replication_role = replica, as the generator and restores load.
CREATE TABLE espacio_de_adjuntos (
  login_minusculas text NOT NULL,
  red text COLLATE "C",
  bytes_imagenes bigint NOT NULL,
  bytes_pdfs bigint NOT NULL,
  CONSTRAINT espacio_de_adjuntos_clave UNIQUE NULLS NOT DISTINCT (login_minusculas, red)
);
-- Only the triggers' functions write it; a user reads his own login's totals of his networks.
ALTER TABLE espacio_de_adjuntos ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON espacio_de_adjuntos FOR SELECT TO tv_usuarios
  USING (login_minusculas = (SELECT lower(tv_login()::text))
         AND (red IS NULL OR red = ANY (ARRAY(SELECT lower(r::text) FROM unnest(tv_redes()) r))));
REVOKE ALL ON espacio_de_adjuntos FROM PUBLIC;
GRANT SELECT ON espacio_de_adjuntos TO tv_usuarios;

-- Adds each file's bytes (negative: takes them away) to its login's total at the network its
-- record has now. Totals are written in key order, so that two transactions touching the same
-- rows wait, not deadlock.
CREATE FUNCTION tv_espacio_suma_adjuntos(p_login text[], p_ficha integer[], p_bytes bigint[],
                                         p_pdf boolean)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  INSERT INTO espacio_de_adjuntos AS t (login_minusculas, red, bytes_imagenes, bytes_pdfs)
  SELECT d.login, d.red, CASE WHEN p_pdf THEN 0 ELSE sum(d.b) END::bigint,
         CASE WHEN p_pdf THEN sum(d.b) ELSE 0 END::bigint
  FROM (SELECT u.login, f.red, u.b
        FROM unnest(p_login, p_ficha, p_bytes) AS u(login, ficha, b)
        LEFT JOIN LATERAL (SELECT k.red_busqueda AS red FROM ficha_paciente k
                           WHERE k.ficha_paciente = u.ficha) f ON true
        WHERE u.login IS NOT NULL AND (u.ficha IS NULL OR f.red IS NOT NULL)) d
  GROUP BY d.login, d.red
  HAVING sum(d.b) <> 0
  ORDER BY d.login, d.red
  ON CONFLICT ON CONSTRAINT espacio_de_adjuntos_clave DO UPDATE
    SET bytes_imagenes = t.bytes_imagenes + EXCLUDED.bytes_imagenes,
        bytes_pdfs = t.bytes_pdfs + EXCLUDED.bytes_pdfs;
$$;

CREATE FUNCTION tv_espacio_de_adjuntos()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_pdf boolean := TG_TABLE_NAME = 'detalle_pdfs';
  v_login text[];
  v_ficha integer[];
  v_bytes bigint[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(n.login_minusculas), array_agg(n.ficha_paciente), array_agg(n.largo)
    INTO v_login, v_ficha, v_bytes FROM nuevas n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(o.login_minusculas), array_agg(o.ficha_paciente), array_agg(-o.largo)
    INTO v_login, v_ficha, v_bytes FROM viejas o;
  ELSE
    SELECT array_agg(c.login), array_agg(c.ficha), array_agg(c.b)
    INTO v_login, v_ficha, v_bytes
    FROM (SELECT n.login_minusculas AS login, n.ficha_paciente AS ficha, n.largo AS b
          FROM nuevas n
          UNION ALL
          SELECT o.login_minusculas, o.ficha_paciente, -o.largo FROM viejas o) c;
  END IF;
  IF v_login IS NOT NULL THEN
    PERFORM tv_espacio_suma_adjuntos(v_login, v_ficha, v_bytes, v_pdf);
  END IF;
  RETURN NULL;
END
$$;

-- A record inserted, moved to another network or deleted: the files that name it leave the
-- total of its old network (if it had one) and join that of its new one.
CREATE FUNCTION tv_espacio_de_adjuntos_por_ficha()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_antes integer[];
  v_ahora integer[];
  v_login_i text[];
  v_ficha_i integer[];
  v_bytes_i bigint[];
  v_login_p text[];
  v_ficha_p integer[];
  v_bytes_p bigint[];
BEGIN
  -- Only the records whose key or network changed.
  IF TG_OP = 'INSERT' THEN
    v_ahora := ARRAY(SELECT n.ficha_paciente FROM nuevas n WHERE n.red_busqueda IS NOT NULL);
  ELSIF TG_OP = 'DELETE' THEN
    v_antes := ARRAY(SELECT o.ficha_paciente FROM viejas o WHERE o.red_busqueda IS NOT NULL);
  ELSE
    v_antes := ARRAY(SELECT x.ficha_paciente
                     FROM (SELECT o.ficha_paciente, o.red_busqueda FROM viejas o
                           EXCEPT SELECT n.ficha_paciente, n.red_busqueda FROM nuevas n) x
                     WHERE x.red_busqueda IS NOT NULL);
    v_ahora := ARRAY(SELECT x.ficha_paciente
                     FROM (SELECT n.ficha_paciente, n.red_busqueda FROM nuevas n
                           EXCEPT SELECT o.ficha_paciente, o.red_busqueda FROM viejas o) x
                     WHERE x.red_busqueda IS NOT NULL);
  END IF;
  IF cardinality(v_antes) > 0 THEN
    -- Taken away at the networks the records had.
    WITH o AS (SELECT v.ficha_paciente, v.red_busqueda AS red FROM viejas v
               WHERE v.ficha_paciente = ANY (v_antes)),
    d AS (SELECT a.login_minusculas AS login, o.red, a.largo AS b, false AS pdf
          FROM detalle_imagenes a JOIN o ON a.ficha_paciente = o.ficha_paciente
          UNION ALL
          SELECT a.login_minusculas, o.red, a.largo, true
          FROM detalle_pdfs a JOIN o ON a.ficha_paciente = o.ficha_paciente)
    INSERT INTO espacio_de_adjuntos AS t (login_minusculas, red, bytes_imagenes, bytes_pdfs)
    SELECT d.login, d.red, -coalesce(sum(d.b) FILTER (WHERE NOT d.pdf), 0)::bigint,
           -coalesce(sum(d.b) FILTER (WHERE d.pdf), 0)::bigint
    FROM d WHERE d.login IS NOT NULL
    GROUP BY d.login, d.red
    ORDER BY d.login, d.red
    ON CONFLICT ON CONSTRAINT espacio_de_adjuntos_clave DO UPDATE
      SET bytes_imagenes = t.bytes_imagenes + EXCLUDED.bytes_imagenes,
          bytes_pdfs = t.bytes_pdfs + EXCLUDED.bytes_pdfs;
  END IF;
  IF cardinality(v_ahora) > 0 THEN
    -- Added at the networks they have now.
    SELECT array_agg(d.login) FILTER (WHERE NOT d.pdf), array_agg(d.ficha) FILTER (WHERE NOT d.pdf),
           array_agg(d.b) FILTER (WHERE NOT d.pdf), array_agg(d.login) FILTER (WHERE d.pdf),
           array_agg(d.ficha) FILTER (WHERE d.pdf), array_agg(d.b) FILTER (WHERE d.pdf)
    INTO v_login_i, v_ficha_i, v_bytes_i, v_login_p, v_ficha_p, v_bytes_p
    FROM (SELECT a.login_minusculas AS login, a.ficha_paciente AS ficha, a.largo AS b,
                 false AS pdf
          FROM detalle_imagenes a WHERE a.ficha_paciente = ANY (v_ahora)
          UNION ALL
          SELECT a.login_minusculas, a.ficha_paciente, a.largo, true
          FROM detalle_pdfs a WHERE a.ficha_paciente = ANY (v_ahora)) d;
    PERFORM tv_espacio_suma_adjuntos(v_login_i, v_ficha_i, v_bytes_i, false);
    PERFORM tv_espacio_suma_adjuntos(v_login_p, v_ficha_p, v_bytes_p, true);
  END IF;
  RETURN NULL;
END
$$;

-- Every total again from the files (TRUNCATE of a file table or of the records, and the first
-- filling below).
CREATE FUNCTION tv_espacio_de_adjuntos_completo()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM espacio_de_adjuntos;
  INSERT INTO espacio_de_adjuntos (login_minusculas, red, bytes_imagenes, bytes_pdfs)
  SELECT d.login, f.red_busqueda, coalesce(sum(d.b) FILTER (WHERE NOT d.pdf), 0),
         coalesce(sum(d.b) FILTER (WHERE d.pdf), 0)
  FROM (SELECT a.login_minusculas AS login, a.ficha_paciente AS ficha, a.largo AS b,
               false AS pdf FROM detalle_imagenes a
        UNION ALL
        SELECT a.login_minusculas, a.ficha_paciente, a.largo, true FROM detalle_pdfs a) d
  LEFT JOIN ficha_paciente f ON f.ficha_paciente = d.ficha
  WHERE d.login IS NOT NULL AND (d.ficha IS NULL OR f.red_busqueda IS NOT NULL)
  GROUP BY d.login, f.red_busqueda;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION tv_espacio_suma_adjuntos(text[], integer[], bigint[], boolean),
  tv_espacio_de_adjuntos(), tv_espacio_de_adjuntos_por_ficha(),
  tv_espacio_de_adjuntos_completo() FROM PUBLIC;

CREATE TRIGGER detalle_imagenes_espacio_alta AFTER INSERT ON detalle_imagenes
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos();
CREATE TRIGGER detalle_imagenes_espacio_cambio AFTER UPDATE ON detalle_imagenes
  REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos();
CREATE TRIGGER detalle_imagenes_espacio_baja AFTER DELETE ON detalle_imagenes
  REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos();
CREATE TRIGGER detalle_imagenes_espacio_vaciado AFTER TRUNCATE ON detalle_imagenes
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos_completo();
CREATE TRIGGER detalle_pdfs_espacio_alta AFTER INSERT ON detalle_pdfs
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos();
CREATE TRIGGER detalle_pdfs_espacio_cambio AFTER UPDATE ON detalle_pdfs
  REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos();
CREATE TRIGGER detalle_pdfs_espacio_baja AFTER DELETE ON detalle_pdfs
  REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos();
CREATE TRIGGER detalle_pdfs_espacio_vaciado AFTER TRUNCATE ON detalle_pdfs
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos_completo();
CREATE TRIGGER ficha_paciente_adjuntos_alta AFTER INSERT ON ficha_paciente
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos_por_ficha();
CREATE TRIGGER ficha_paciente_adjuntos_cambio AFTER UPDATE ON ficha_paciente
  REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos_por_ficha();
CREATE TRIGGER ficha_paciente_adjuntos_baja AFTER DELETE ON ficha_paciente
  REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos_por_ficha();
CREATE TRIGGER ficha_paciente_adjuntos_vaciado AFTER TRUNCATE ON ficha_paciente
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_adjuntos_completo();
ALTER TABLE detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_alta;
ALTER TABLE detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_cambio;
ALTER TABLE detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_baja;
ALTER TABLE detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_vaciado;
ALTER TABLE detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_alta;
ALTER TABLE detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_cambio;
ALTER TABLE detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_baja;
ALTER TABLE detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_vaciado;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_alta;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_cambio;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_baja;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_vaciado;

-- The totals of what is already stored.
LOCK TABLE ficha_paciente, detalle_imagenes, detalle_pdfs IN SHARE MODE;
DELETE FROM espacio_de_adjuntos;
INSERT INTO espacio_de_adjuntos (login_minusculas, red, bytes_imagenes, bytes_pdfs)
SELECT d.login, f.red_busqueda, coalesce(sum(d.b) FILTER (WHERE NOT d.pdf), 0),
       coalesce(sum(d.b) FILTER (WHERE d.pdf), 0)
FROM (SELECT a.login_minusculas AS login, a.ficha_paciente AS ficha, a.largo AS b,
             false AS pdf FROM detalle_imagenes a
      UNION ALL
      SELECT a.login_minusculas, a.ficha_paciente, a.largo, true FROM detalle_pdfs a) d
LEFT JOIN ficha_paciente f ON f.ficha_paciente = d.ficha
WHERE d.login IS NOT NULL AND (d.ficha IS NULL OR f.red_busqueda IS NOT NULL)
GROUP BY d.login, f.red_busqueda;
ANALYZE espacio_de_adjuntos;

-- A login's files of the networks the session reads, from the totals: his own files of no
-- record and those of his networks' records, as the files' policies let him read them; for a
-- session the policies do not bind, every file of that login, summed from the files.
CREATE FUNCTION tv_bytes_de_adjuntos(p_login text)
RETURNS TABLE (imagenes bigint, pdfs bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_yo text := lower(tv_login()::text);
  v_quien text := lower(coalesce(v_yo, p_login));
BEGIN
  IF tv_sesion_sin_politicas() THEN
    RETURN QUERY
    SELECT (SELECT coalesce(sum(i.largo), 0)::bigint FROM detalle_imagenes i
            WHERE i.login_minusculas = v_quien),
           (SELECT coalesce(sum(d.largo), 0)::bigint FROM detalle_pdfs d
            WHERE d.login_minusculas = v_quien);
    RETURN;
  END IF;
  RETURN QUERY
  SELECT coalesce(sum(e.bytes_imagenes), 0)::bigint, coalesce(sum(e.bytes_pdfs), 0)::bigint
  FROM espacio_de_adjuntos e
  WHERE e.login_minusculas = v_quien
    AND ((e.red IS NULL AND v_quien = v_yo)
         OR e.red = ANY (ARRAY(SELECT lower(r::text) FROM unnest(tv_redes()) r)));
END
$$;
REVOKE ALL ON FUNCTION tv_bytes_de_adjuntos(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_bytes_de_adjuntos(text) TO tv_usuarios;

CREATE OR REPLACE FUNCTION sp_calculaespaciousadoporadjuntos(p_profesional integer,
                                                             p_login text, p_usu_id integer)
RETURNS TABLE (bytes_usados_imagenes bigint, bytes_usados_pdfs bigint,
               bytes_usados_respaldos bigint)
LANGUAGE sql STABLE AS $$
  SELECT a.imagenes, a.pdfs,
         (SELECT coalesce(sum(g.ficgen_bytes), 0)::bigint FROM fichas_generadas g
          WHERE g.usu_id = p_usu_id AND g.ficgen_borrado = 0)
  FROM tv_bytes_de_adjuntos(p_login) a;
$$;
