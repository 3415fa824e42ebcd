-- The national catalogues the personal lists are filled from: CENABAST's medicines with their
-- generic descriptions, and the health ministry's register of establishments. Their columns
-- carry the publishers' names, so that a published CSV file loads by its header
-- (tervalon-admin catalogo). Every network reads them; only the installer replaces them.

CREATE TABLE cenabast_medicamentos (
  "Código comercial (ZCEN)" bigint PRIMARY KEY,
  "Nombre comercial" text NOT NULL,
  "Código genérico (ZGEN)" bigint NOT NULL,
  "Nombre genérico" text NOT NULL,
  "Nombre proveedor" text,
  "Tipo producto" text,
  "Clasificación interna" text,
  "Clasif ONU" text,
  "Tipo de canasta" text,
  "Detalle Programas Ministeriales" text
);
CREATE INDEX cenabast_medicamentos_zgen ON cenabast_medicamentos ("Código genérico (ZGEN)");
CREATE INDEX cenabast_medicamentos_proveedor ON cenabast_medicamentos ("Nombre proveedor");

CREATE TABLE cenabast_medicamentos_descripcion (
  "Código genérico (ZGEN)" bigint PRIMARY KEY,
  "Descripción producto genérico" text
);

CREATE TABLE minsal_establecimientos_de_salud (
  EstablecimientoCodigo bigint PRIMARY KEY,
  EstablecimientoCodigoAntiguo bigint,
  EstablecimientoGlosa text NOT NULL,
  TipoEstablecimientoGlosa text,
  SeremiSaludGlosa_ServicioDeSaludGlosa text,
  TipoSistemaSaludGlosa text,
  ComunaGlosa text,
  RegionGlosa text
);
CREATE INDEX minsal_establecimientos_comuna ON minsal_establecimientos_de_salud (ComunaGlosa);

GRANT SELECT ON cenabast_medicamentos, cenabast_medicamentos_descripcion,
  minsal_establecimientos_de_salud TO tv_usuarios;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON cenabast_medicamentos,
  cenabast_medicamentos_descripcion, minsal_establecimientos_de_salud FROM tv_usuarios;

-- ---- What the filter-and-add dialogs list -------------------------------------------------------
-- An empty filter argument puts no restriction on its column. The medicine, laboratory and
-- comuna lists leave out what the login's list already stores (the MINSAL and payment-form
-- lists too: a stored row offered again would only be refused by the save).

-- One row per generic product: the code, its name and four of its classifications.
CREATE FUNCTION sp_cenabast_medicamentos(p_login text, p_tipo text, p_clasificacion text,
                                         p_onu text, p_canasta text, p_programa text)
RETURNS TABLE ("Código genérico (ZGEN)" bigint, "Nombre genérico" text, "Tipo producto" text,
               "Clasificación interna" text, "Tipo de canasta" text,
               "Detalle Programas Ministeriales" text)
LANGUAGE sql STABLE AS $$
  SELECT g.* FROM (
    SELECT DISTINCT ON (m."Código genérico (ZGEN)") m."Código genérico (ZGEN)",
           m."Nombre genérico", m."Tipo producto", m."Clasificación interna",
           m."Tipo de canasta", m."Detalle Programas Ministeriales"
    FROM cenabast_medicamentos m
    WHERE (coalesce(p_tipo, '') = '' OR m."Tipo producto" = p_tipo)
      AND (coalesce(p_clasificacion, '') = '' OR m."Clasificación interna" = p_clasificacion)
      AND (coalesce(p_onu, '') = '' OR m."Clasif ONU" = p_onu)
      AND (coalesce(p_canasta, '') = '' OR m."Tipo de canasta" = p_canasta)
      AND (coalesce(p_programa, '') = '' OR m."Detalle Programas Ministeriales" = p_programa)
      AND NOT EXISTS (SELECT 1 FROM set_medicamentos s
                      WHERE s.setmed_login = tv_login_de_sesion(p_login)
                        AND s."Código genérico (ZGEN)" = m."Código genérico (ZGEN)")
    ORDER BY m."Código genérico (ZGEN)", m."Código comercial (ZCEN)") g
  ORDER BY g."Nombre genérico", g."Código genérico (ZGEN)";
$$;

-- The commercial products of a laboratory or supplier.
CREATE FUNCTION sp_cenabast_medicamentos_por_proveedor(p_proveedor text, p_login text)
RETURNS TABLE ("Nombre proveedor" text, "Nombre comercial" text, "Nombre genérico" text,
               "Código genérico (ZGEN)" bigint, "Código comercial (ZCEN)" bigint)
LANGUAGE sql STABLE AS $$
  SELECT m."Nombre proveedor", m."Nombre comercial", m."Nombre genérico",
         m."Código genérico (ZGEN)", m."Código comercial (ZCEN)"
  FROM cenabast_medicamentos m
  WHERE (coalesce(p_proveedor, '') = '' OR m."Nombre proveedor" = p_proveedor)
    AND NOT EXISTS (SELECT 1 FROM set_medicamentos s
                    WHERE s.setmed_login = tv_login_de_sesion(p_login)
                      AND s."Código comercial (ZCEN)" = m."Código comercial (ZCEN)")
  ORDER BY m."Nombre comercial", m."Código comercial (ZCEN)";
$$;

CREATE FUNCTION sp_cenabast_proveedores_medicamentos()
RETURNS TABLE ("Nombre proveedor" text)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT m."Nombre proveedor" FROM cenabast_medicamentos m
  WHERE m."Nombre proveedor" IS NOT NULL ORDER BY 1;
$$;

-- Establishments by type, SEREMI or health service, and kind of health system; a value the
-- register leaves empty is chosen by its filter text ("No informada" / "No informado").
CREATE FUNCTION sp_minsal_clinicas(p_login text, p_tipo text, p_seremi text, p_sistema text)
RETURNS TABLE ("Código" bigint, "Establecimiento" text, "Tipo" text,
               "SEREMI / Servicio de Salud" text, "Sistema de Salud" text, "Comuna" text)
LANGUAGE sql STABLE AS $$
  SELECT e.establecimientocodigo, e.establecimientoglosa, e.tipoestablecimientoglosa,
         e.seremisaludglosa_serviciodesaludglosa, e.tiposistemasaludglosa, e.comunaglosa
  FROM minsal_establecimientos_de_salud e
  WHERE (coalesce(p_tipo, '') = ''
         OR coalesce(e.tipoestablecimientoglosa, 'No informada') = p_tipo)
    AND (coalesce(p_seremi, '') = ''
         OR coalesce(e.seremisaludglosa_serviciodesaludglosa, 'No informado') = p_seremi)
    AND (coalesce(p_sistema, '') = ''
         OR coalesce(e.tiposistemasaludglosa, 'No informado') = p_sistema)
    AND NOT EXISTS (SELECT 1 FROM set_clinicas s
                    WHERE s.setcli_login = tv_login_de_sesion(p_login)
                      AND s.establecimientocodigo = e.establecimientocodigo)
  ORDER BY e.establecimientoglosa, e.establecimientocodigo;
$$;

CREATE FUNCTION sp_minsal_comunas_clinicas()
RETURNS TABLE (comuna text)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT e.comunaglosa FROM minsal_establecimientos_de_salud e
  WHERE e.comunaglosa IS NOT NULL ORDER BY 1;
$$;

CREATE FUNCTION sp_minsal_clinicas_por_comuna(p_comuna text, p_login text)
RETURNS TABLE ("Establecimiento" text, "Tipo" text, "SEREMI / Servicio de Salud" text,
               "Código" bigint, "Código antiguo" bigint, "Sistema de Salud" text)
LANGUAGE sql STABLE AS $$
  SELECT e.establecimientoglosa, e.tipoestablecimientoglosa,
         e.seremisaludglosa_serviciodesaludglosa, e.establecimientocodigo,
         coalesce(e.establecimientocodigoantiguo, 0), e.tiposistemasaludglosa
  FROM minsal_establecimientos_de_salud e
  WHERE (coalesce(p_comuna, '') = '' OR e.comunaglosa = p_comuna)
    AND NOT EXISTS (SELECT 1 FROM set_clinicas s
                    WHERE s.setcli_login = tv_login_de_sesion(p_login)
                      AND s.establecimientocodigo = e.establecimientocodigo)
  ORDER BY e.establecimientoglosa, e.establecimientocodigo;
$$;

-- The system's payment forms the login has not taken yet (by code, or by name for a form he
-- typed himself); the third value is how many of his patients' records hold it, none yet.
CREATE FUNCTION sp_formasdepago(p_login text)
RETURNS TABLE ("Código" bigint, "Forma de pago" text, "Fichas" bigint, "Activa" integer,
               "Origen" text, "Orden" bigint)
LANGUAGE sql STABLE AS $$
  SELECT p.codigo_prevision::bigint, p.nombre_prevision, 0::bigint, p.prevision_activa::integer,
         'Sistema', row_number() OVER (ORDER BY p.nombre_prevision)
  FROM previsiones p
  WHERE p.prevision_activa = 1
    AND NOT EXISTS (SELECT 1 FROM set_formasdepago f
                    WHERE f.setfdp_login = tv_login_de_sesion(p_login)
                      AND (f.setfdp_codigo = p.codigo_prevision
                           OR lower(f.setfdp_nombre) = lower(p.nombre_prevision)))
  ORDER BY p.nombre_prevision;
$$;
