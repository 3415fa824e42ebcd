-- The printable sheet of each professional: what it omits (mi_receta), where each of its
-- elements sits (detalle_mi_receta, in twips) and its logo (a row of imagenes naming a JPEG
-- file of the file store). All three belong to one login: read and written by that login only.

-- The user's row carries the professional's letterhead: title, name, RUT, registration number,
-- address and contacts (an empty value reads as missing).
CREATE OR REPLACE VIEW vusuarios WITH (security_invoker = true) AS
SELECT u.usu_id, u.login, u.rut, u.dv, u.nombre, u.clave, u.oculta_campos, u.nombre_rol,
       u.fecha_de_registro, u.activo,
       COALESCE(p.codigo_profesional, 0) AS codigo_profesional,
       p.especialidad,
       ru.rda_nombre, ru.rda_nombre AS red_de_atencion,
       ru.codigo_nivel, n.nombre_nivel, ru.rda_activo, ru.rda_aceptado, ru.rda_fecha_aceptacion,
       NULLIF(p.tratamiento_profesional, '') AS tratamiento_profesional,
       p.nombre_profesional,
       p.rut_profesional,
       NULLIF(p.vrut_profesional, '') AS vrut_profesional,
       NULLIF(p.rcm, '') AS rcm,
       NULLIF(p.domicilio_profesional, '') AS domicilio_profesional,
       NULLIF(p.fono_profesional, '') AS fono_profesional,
       NULLIF(p.celular_profesional, '') AS celular_profesional,
       NULLIF(p.email_profesional::text, '') AS email_profesional
FROM usuarios u
LEFT JOIN redes_de_atencion_usuario ru ON ru.login = u.login
LEFT JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
LEFT JOIN LATERAL (
  SELECT pr.codigo_profesional, pr.especialidad, pr.tratamiento_profesional,
         pr.nombre_profesional, pr.rut_profesional, pr.vrut_profesional, pr.rcm,
         pr.domicilio_profesional, pr.fono_profesional, pr.celular_profesional,
         pr.email_profesional
  FROM profesionales pr
  WHERE pr.rut_profesional = u.rut
  ORDER BY pr.profesional_activo DESC, pr.codigo_profesional
  LIMIT 1) p ON true;

CREATE TABLE mi_receta (
  login citext PRIMARY KEY DEFAULT tv_login(),
  mr_omitir_logo smallint NOT NULL DEFAULT 0,
  mr_omitir_membrete smallint NOT NULL DEFAULT 0,
  mr_omitir_titulos_paciente smallint NOT NULL DEFAULT 0,
  mr_omitir_rp smallint NOT NULL DEFAULT 0,
  mr_omitir_fecha smallint NOT NULL DEFAULT 0,
  mr_omitir_firmante smallint NOT NULL DEFAULT 0
);

-- One row per element of the sheet; positions and sizes in twips within the element's
-- container.
CREATE TABLE detalle_mi_receta (
  login citext NOT NULL DEFAULT tv_login(),
  dmr_control_name text NOT NULL,
  dmr_control_type text NOT NULL DEFAULT '',
  dmr_control_top integer NOT NULL,
  dmr_control_left integer NOT NULL,
  dmr_control_width integer NOT NULL,
  dmr_control_height integer NOT NULL,
  dmr_control_value text NOT NULL DEFAULT '',
  PRIMARY KEY (login, dmr_control_name)
);

-- Pictures registered by the program (the professional's logo): the file's name in the
-- images folder of the file store, its size, a description and its kind.
CREATE TABLE imagenes (
  id bigserial PRIMARY KEY,
  login citext NOT NULL DEFAULT tv_login(),
  imv_imagen text NOT NULL,
  imv_bytes bigint NOT NULL DEFAULT 0,
  imv_descripcion text NOT NULL DEFAULT '',
  imv_tipo text NOT NULL DEFAULT '',
  imv_fecha timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX imagenes_login ON imagenes (login);

ALTER TABLE mi_receta ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON mi_receta TO tv_usuarios
  USING (login = tv_login()) WITH CHECK (login = tv_login());
ALTER TABLE detalle_mi_receta ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON detalle_mi_receta TO tv_usuarios
  USING (login = tv_login()) WITH CHECK (login = tv_login());
ALTER TABLE imagenes ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON imagenes TO tv_usuarios
  USING (login = tv_login()) WITH CHECK (login = tv_login());
GRANT SELECT, INSERT, UPDATE ON mi_receta, detalle_mi_receta, imagenes TO tv_usuarios;
GRANT USAGE, SELECT ON SEQUENCE imagenes_id_seq TO tv_usuarios;

-- Registers a picture of the session's login: id 0 (or an id that is not one of his) adds a
-- row, any other id rewrites that row. Answers the row's id.
CREATE FUNCTION sp_grabaimagen(p_id bigint, p_imagen text, p_bytes bigint, p_descripcion text,
                               p_tipo text)
RETURNS TABLE ("ID" bigint)
LANGUAGE plpgsql AS $$
DECLARE
  v_id bigint;
BEGIN
  IF tv_login() IS NULL THEN
    RAISE EXCEPTION 'La sesión no pertenece a un usuario del sistema.' USING ERRCODE = 'TV001';
  END IF;
  IF coalesce(p_id, 0) <> 0 THEN
    UPDATE imagenes SET imv_imagen = p_imagen, imv_bytes = coalesce(p_bytes, 0),
                        imv_descripcion = coalesce(p_descripcion, ''),
                        imv_tipo = coalesce(p_tipo, ''), imv_fecha = now()
    WHERE id = p_id AND login = tv_login()
    RETURNING id INTO v_id;
  END IF;
  IF v_id IS NULL THEN
    INSERT INTO imagenes (login, imv_imagen, imv_bytes, imv_descripcion, imv_tipo)
    VALUES (tv_login(), p_imagen, coalesce(p_bytes, 0), coalesce(p_descripcion, ''),
            coalesce(p_tipo, ''))
    RETURNING id INTO v_id;
  END IF;
  RETURN QUERY SELECT v_id;
END;
$$;
