-- Deleting a patient record: every row of the record goes in one transaction, or none does.
--
-- The tables are found when the deletion runs: every table of the schema with a column named
-- ficha_paciente holds rows of the record, so a table added by a later version is emptied
-- too without touching the function. Only the tables named below are treated otherwise: the
-- logs are history and keep their rows, and the waiting list keeps its bookings (they are
-- the centre's agenda) with the record number taken off. A later table of that kind must be
-- added here. A table that holds rows of the record without a ficha_paciente column must
-- cascade from its parent, or the deletion is refused as a whole.
CREATE TABLE tablas_conservadas_al_eliminar_ficha (
  tabla text PRIMARY KEY,
  accion text NOT NULL CHECK (accion IN ('CONSERVA', 'DESVINCULA'))
);
INSERT INTO tablas_conservadas_al_eliminar_ficha VALUES
  ('log_ficha_paciente', 'CONSERVA'),
  ('log_cambios', 'CONSERVA'),
  ('lista_de_espera', 'DESVINCULA');

-- Deletes the record of the network and logs the deletion with its reason and number.
-- Answers 0 deleted, 1 refused (the login is no superuser of the network), 2 no such record
-- in the network. Any failure undoes the whole deletion.
CREATE FUNCTION sp_eliminafichapaciente(p_ficha integer, p_motivo text, p_login text,
                                        p_red text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_esquema oid := (SELECT c.relnamespace FROM pg_class c WHERE c.oid = 'ficha_paciente'::regclass);
  v_tabla text;
  v_pendientes text[];
  v_quedan text[];
  v_error text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                 JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
                 WHERE ru.login = p_login::citext AND ru.rda_nombre = p_red::citext
                   AND n.nombre_nivel = 'SUPERUSUARIO') THEN
    RETURN 1;
  END IF;
  PERFORM 1 FROM ficha_paciente f
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_red::citext
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 2;
  END IF;
  -- A foreign key checked only at the commit would fail after the log was written.
  SET CONSTRAINTS ALL IMMEDIATE;

  FOR v_tabla IN
    SELECT format('%I.%I', n.nspname, c.relname)
    FROM tablas_conservadas_al_eliminar_ficha t
    JOIN pg_class c ON c.relname = t.tabla AND c.relnamespace = v_esquema
    JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE t.accion = 'DESVINCULA'
  LOOP
    EXECUTE format('UPDATE %s SET ficha_paciente = NULL WHERE ficha_paciente = $1', v_tabla)
      USING p_ficha;
  END LOOP;

  SELECT coalesce(array_agg(format('%I.%I', n.nspname, c.relname) ORDER BY c.relname), '{}')
  INTO v_pendientes
  FROM pg_attribute a
  JOIN pg_class c ON c.oid = a.attrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
  WHERE a.attname = 'ficha_paciente' AND a.attnum > 0 AND NOT a.attisdropped
    AND c.relkind IN ('r', 'p') AND NOT c.relispartition AND c.relnamespace = v_esquema
    AND c.relname <> 'ficha_paciente'
    AND c.relname NOT IN (SELECT t.tabla FROM tablas_conservadas_al_eliminar_ficha t);

  -- A table whose rows another one references goes after it: a delete refused by a foreign
  -- key is tried again in the next round, once the referencing rows are gone.
  WHILE cardinality(v_pendientes) > 0 LOOP
    v_quedan := '{}';
    FOREACH v_tabla IN ARRAY v_pendientes LOOP
      BEGIN
        EXECUTE format('DELETE FROM %s WHERE ficha_paciente = $1', v_tabla) USING p_ficha;
      EXCEPTION WHEN foreign_key_violation THEN
        v_quedan := v_quedan || v_tabla;
        v_error := SQLERRM;
      END;
    END LOOP;
    IF cardinality(v_quedan) = cardinality(v_pendientes) THEN
      RAISE EXCEPTION 'la ficha % no se puede eliminar: %', p_ficha, v_error
        USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_pendientes := v_quedan;
  END LOOP;

  DELETE FROM ficha_paciente WHERE ficha_paciente = p_ficha;
  INSERT INTO log_cambios (tipo_cambio, login, motivo_cambio, ficha_paciente)
  VALUES ('ELIMINACION', p_login, coalesce(p_motivo, ''), p_ficha);
  RETURN 0;
END
$$;
