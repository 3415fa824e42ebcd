-- The record's and the day list's reads were left to choose, at each call, between a plan for
-- the values given and the one the session keeps. The server plans for the values at a session's
-- first five calls, and goes on doing so for a read whose kept plan it estimates dearer (the day
-- list's): a doctor's first five records each paid about 3 ms more of planning, the day list
-- 0.6 to 0.8 ms at every refresh, and a record of two thousand consultations read by a plan for
-- its values took 20 ms against 13 by the kept one. Each reads by one record, patient or
-- professional's day, where the kept plan reads by the same index whatever the value: the
-- session keeps it from the first call. Same statements, same rows.
ALTER FUNCTION sp_traealergiaspaciente(integer, text) SET plan_cache_mode = force_generic_plan;
ALTER FUNCTION sp_traegespaciente(integer, text) SET plan_cache_mode = force_generic_plan;
ALTER FUNCTION sp_traefichaysusconsultas(integer, text) SET plan_cache_mode = force_generic_plan;
ALTER FUNCTION sp_traeimcconsultas(integer, text) SET plan_cache_mode = force_generic_plan;
ALTER FUNCTION tv_ultima_consulta_de_la_ficha(integer, text)
  SET plan_cache_mode = force_generic_plan;
ALTER FUNCTION sp_traelistadeesperafull(integer, integer, date)
  SET plan_cache_mode = force_generic_plan;
