-- The payment forms' read rule runs on every statement that names a form (the patient search,
-- the lists, the record, the reports). It listed the logins of the session's networks as citext:
-- the network's membership rows found by comparing citext (both texts lowered at every step of
-- the index, or every row of the table compared where the planner chose to), the list made
-- distinct and hashed by lowering each login again, each form checked by lowering once more.
-- That grew with the network's accounts and with the table's other networks (0.4 ms a
-- statement for a network of 221 accounts, 1.4 ms with nine networks more). Now the list is of
-- the logins' lower case texts, read whole from an index that holds them under the network's
-- lower case name, and each form's login is lowered once and compared byte for byte: what
-- citext compares, so the same forms.

CREATE INDEX redes_de_atencion_usuario_claves_activas
  ON redes_de_atencion_usuario ((lower(rda_nombre::text) COLLATE "C"),
                                (lower(login::text) COLLATE "C"))
  INCLUDE (rda_nombre, login)
  WHERE rda_activo = 1 AND rda_aceptado = 1;
ANALYZE redes_de_atencion_usuario;

-- The lower case logins active in the session's networks. A login in two of them is listed
-- once.
CREATE OR REPLACE FUNCTION tv_claves_de_mis_redes()
RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
  v_redes text[] := ARRAY(SELECT lower(r::text) COLLATE "C" FROM unnest(tv_redes()) r);
BEGIN
  RETURN ARRAY(
    SELECT DISTINCT lower(ru.login::text) COLLATE "C"
    FROM redes_de_atencion_usuario ru
    WHERE (lower(ru.rda_nombre::text) COLLATE "C") = ANY (v_redes)
      AND ru.rda_activo = 1 AND ru.rda_aceptado = 1);
END
$$;
GRANT EXECUTE ON FUNCTION tv_claves_de_mis_redes() TO tv_usuarios;

-- The session's own login and those of its networks, in lower case; NULL for a session without
-- policies, as tv_logins_legibles.
CREATE OR REPLACE FUNCTION tv_claves_legibles()
RETURNS text[]
LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN tv_sesion_sin_politicas() THEN NULL
              ELSE array_prepend(lower(tv_login()::text) COLLATE "C", tv_claves_de_mis_redes()) END;
$$;
GRANT EXECUTE ON FUNCTION tv_claves_legibles() TO tv_usuarios;

ALTER POLICY lee_la_red ON set_formasdepago
  USING ((lower(setfdp_login::text) COLLATE "C")
         IN (SELECT unnest((SELECT tv_claves_legibles()))));
