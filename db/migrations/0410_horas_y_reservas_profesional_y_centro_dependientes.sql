-- As with the consultations: a professional's hours and reservations are nearly all at his
-- centre. Taking the two conditions for independent, the server counted one hour of a doctor's
-- month at his centre where there were 483 once the cluster held ten networks (a centre's share
-- 0.5%), and so checked each hour's reservation one by one instead of hashing the month's (the
-- month's calendar 1.4 ms on one network, 3.3 on ten); the day's list took the other index
-- alike. The dependency between the two columns is now kept in both tables' statistics.
CREATE STATISTICS horas_medicas_profesional_centro (dependencies)
  ON codigo_profesional, codigo_centro FROM horas_medicas;
CREATE STATISTICS lista_de_espera_profesional_centro (dependencies)
  ON codigo_profesional, codigo_centro FROM lista_de_espera;
ANALYZE horas_medicas;
ANALYZE lista_de_espera;
