-- A professional sees his patients at few centres, mostly one: his consultations and his
-- centre's are nearly the same rows. The server took the two conditions for independent and,
-- in a cluster of ten networks (10 M consultations, a centre's share 0.5%), counted 24 of a
-- doctor's 5,015 consultations at his centre: the years of "Resumen de Diagnósticos" then read
-- and sorted all of them instead of reading his index in date order (17 ms against 1.5). The
-- dependency between the two columns is now kept in the table's statistics.
CREATE STATISTICS consultas_paciente_profesional_centro (dependencies)
  ON codigo_profesional, codigo_centro FROM consultas_paciente;
ANALYZE consultas_paciente;
