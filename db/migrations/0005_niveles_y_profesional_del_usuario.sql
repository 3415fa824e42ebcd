-- Level 9 is a superuser too (it sees every professional of the network), so it carries the
-- same level name; and a user is linked to his professional by RUT, which stays when the
-- professional's e-mail is changed in his profile.
ALTER TABLE niveles DROP CONSTRAINT niveles_nombre_nivel_key;
UPDATE niveles SET nombre_nivel = 'SUPERUSUARIO' WHERE codigo_nivel = 9;

CREATE OR REPLACE VIEW vusuarios AS
SELECT u.usu_id, u.login, u.rut, u.dv, u.nombre, u.clave, u.oculta_campos, u.nombre_rol,
       u.fecha_de_registro, u.activo,
       COALESCE(p.codigo_profesional, 0) AS codigo_profesional,
       p.especialidad,
       ru.rda_nombre, ru.rda_nombre AS red_de_atencion,
       ru.codigo_nivel, n.nombre_nivel, ru.rda_activo, ru.rda_aceptado, ru.rda_fecha_aceptacion
FROM usuarios u
LEFT JOIN redes_de_atencion_usuario ru ON ru.login = u.login
LEFT JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
LEFT JOIN LATERAL (
  SELECT pr.codigo_profesional, pr.especialidad
  FROM profesionales pr
  WHERE pr.rut_profesional = u.rut
  ORDER BY pr.profesional_activo DESC, pr.codigo_profesional
  LIMIT 1) p ON true;
