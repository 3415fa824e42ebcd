-- The years with hours, centre by centre. The walk from one centre to the next went through the
-- hours themselves, and under their policy it read every hour of the other networks' centres on
-- its way: with ten networks on one server, half a second to open the month calendar. The walk
-- now starts from the centres the caller may read (all of them where no policy applies); the
-- years come as before, one index probe per centre and year.
CREATE OR REPLACE VIEW vanosdehoramedica WITH (security_invoker = true) AS
WITH RECURSIVE sin_politicas AS (
  SELECT tv_sesion_sin_politicas() AS si
), centros AS (
  SELECT unnest((SELECT tv_centros())) AS centro FROM sin_politicas WHERE NOT si
  UNION
  SELECT c.codigo_centro FROM centros_de_salud c, sin_politicas WHERE si
), anos AS (
  SELECT c.centro,
         (SELECT min(h.fecha_agenda) FROM horas_medicas h WHERE h.codigo_centro = c.centro) AS fecha
  FROM centros c
  UNION ALL
  SELECT a.centro,
         (SELECT min(h.fecha_agenda) FROM horas_medicas h
          WHERE h.codigo_centro = a.centro
            AND h.fecha_agenda >= (date_trunc('year', a.fecha) + interval '1 year')::date)
  FROM anos a
  WHERE a.fecha IS NOT NULL AND isfinite(a.fecha)
)
SELECT DISTINCT extract(year FROM a.fecha)::integer AS ano
FROM anos a
WHERE a.fecha IS NOT NULL;
