-- A professional's hours by date carry their centre in the index that finds them, so that
-- whether he attends a day in the network's centres is read from the index alone.
--
-- The list's professionals of the day (a secretary's: every active professional of the network,
-- two hundred here) asked, for each one, for his first hour of the day in a centre of the network,
-- and the centre of each hour found, which the hours' rule tests as well, was read from the
-- table: a table read per professional, a quarter to a third of the statement. The same rows:
-- the index orders the hours as before and only carries one more column.
CREATE INDEX horas_medicas_profesional_fecha_centro
  ON horas_medicas (codigo_profesional, fecha_agenda, hora_medica) INCLUDE (codigo_centro);
DROP INDEX horas_medicas_profesional_fecha;
ALTER INDEX horas_medicas_profesional_fecha_centro RENAME TO horas_medicas_profesional_fecha;
