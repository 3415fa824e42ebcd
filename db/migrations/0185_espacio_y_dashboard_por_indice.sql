-- The storage statistics and the dashboard's counts read by index also under the row policies.
--
-- A citext comparison is no leakproof test, so under a row policy the server may not use the
-- login's index for it and reads every image and PDF of the network. The login kept in plain
-- lower-case text compares with text's own (leakproof) equality, which the index serves while
-- the policy stays in force. lower() is what citext itself compares by.
ALTER TABLE detalle_imagenes
  ADD COLUMN IF NOT EXISTS login_minusculas text GENERATED ALWAYS AS (lower(login::text)) STORED;
CREATE INDEX IF NOT EXISTS detalle_imagenes_login_minusculas
  ON detalle_imagenes (login_minusculas) INCLUDE (largo);
ALTER TABLE detalle_pdfs
  ADD COLUMN IF NOT EXISTS login_minusculas text GENERATED ALWAYS AS (lower(login::text)) STORED;
CREATE INDEX IF NOT EXISTS detalle_pdfs_login_minusculas
  ON detalle_pdfs (login_minusculas) INCLUDE (largo);

-- The same sums, for the session's own login when the session is a program user.
CREATE OR REPLACE FUNCTION sp_calculaespaciousadoporadjuntos(p_profesional integer,
                                                             p_login text, p_usu_id integer)
RETURNS TABLE (bytes_usados_imagenes bigint, bytes_usados_pdfs bigint,
               bytes_usados_respaldos bigint)
LANGUAGE sql STABLE AS $$
  WITH quien AS (SELECT lower(tv_login_de_sesion(p_login)::text) AS login)
  SELECT (SELECT coalesce(sum(i.largo), 0)::bigint FROM detalle_imagenes i
          WHERE i.login_minusculas = (SELECT q.login FROM quien q)),
         (SELECT coalesce(sum(d.largo), 0)::bigint FROM detalle_pdfs d
          WHERE d.login_minusculas = (SELECT q.login FROM quien q)),
         (SELECT coalesce(sum(g.ficgen_bytes), 0)::bigint FROM fichas_generadas g
          WHERE g.usu_id = p_usu_id AND g.ficgen_borrado = 0);
$$;
