-- The earlier versions of a consultation. A change of its texts or vital signs keeps what they
-- were before, with who changed them and when, written by the database itself: one row per
-- saving transaction (a save sends the texts one by one), holding the values the consultation
-- had before that save. No program code changes or deletes these rows; deleting a record
-- keeps them too.

CREATE TABLE consultas_paciente_historial (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  ficha_paciente integer NOT NULL,
  fecha_consulta timestamp(0) NOT NULL,
  version integer NOT NULL,
  codigo_profesional integer,
  anamnesis text,
  examen_fisico text,
  indicaciones text,
  diagnostico text,
  motivo text,
  temperatura_axilar text,
  hgt text,
  presion_arterial text,
  pulso text,
  saturometria text,
  peso numeric(6, 2),
  talla numeric(6, 2),
  imc numeric(6, 2),
  -- Who replaced this version: the database role and, when the program said it, its login.
  rol_modificacion text NOT NULL DEFAULT session_user,
  login_modificacion citext,
  fecha_modificacion timestamptz NOT NULL DEFAULT now(),
  transaccion bigint NOT NULL DEFAULT txid_current()
);
CREATE INDEX consultas_paciente_historial_consulta
  ON consultas_paciente_historial (ficha_paciente, fecha_consulta, transaccion);

-- The transaction that created the consultation: the texts a new consultation receives in its
-- own save are its first version, not a change of an earlier one.
ALTER TABLE consultas_paciente
  ADD COLUMN transaccion_alta bigint NOT NULL DEFAULT txid_current();

CREATE FUNCTION guarda_version_de_consulta() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF (OLD.anamnesis, OLD.examen_fisico, OLD.indicaciones, OLD.diagnostico, OLD.motivo,
      OLD.temperatura_axilar, OLD.hgt, OLD.presion_arterial, OLD.pulso, OLD.saturometria,
      OLD.peso, OLD.talla, OLD.imc)
     IS NOT DISTINCT FROM
     (NEW.anamnesis, NEW.examen_fisico, NEW.indicaciones, NEW.diagnostico, NEW.motivo,
      NEW.temperatura_axilar, NEW.hgt, NEW.presion_arterial, NEW.pulso, NEW.saturometria,
      NEW.peso, NEW.talla, NEW.imc)
     OR OLD.transaccion_alta = txid_current() THEN
    RETURN NEW;
  END IF;
  -- The first change of this transaction sees the values from before the save; the later
  -- statements of the same save add nothing.
  IF EXISTS (SELECT 1 FROM consultas_paciente_historial h
             WHERE h.ficha_paciente = OLD.ficha_paciente
               AND h.fecha_consulta = OLD.fecha_consulta
               AND h.transaccion = txid_current()) THEN
    RETURN NEW;
  END IF;
  INSERT INTO consultas_paciente_historial (
    ficha_paciente, fecha_consulta, version, codigo_profesional, anamnesis, examen_fisico,
    indicaciones, diagnostico, motivo, temperatura_axilar, hgt, presion_arterial, pulso,
    saturometria, peso, talla, imc, login_modificacion)
  VALUES (
    OLD.ficha_paciente, OLD.fecha_consulta, OLD.version, OLD.codigo_profesional, OLD.anamnesis,
    OLD.examen_fisico, OLD.indicaciones, OLD.diagnostico, OLD.motivo, OLD.temperatura_axilar,
    OLD.hgt, OLD.presion_arterial, OLD.pulso, OLD.saturometria, OLD.peso, OLD.talla, OLD.imc,
    nullif(current_setting('tervalon.login', true), ''));
  RETURN NEW;
END;
$$;

CREATE TRIGGER consultas_paciente_historial AFTER UPDATE ON consultas_paciente
  FOR EACH ROW EXECUTE FUNCTION guarda_version_de_consulta();

-- History: a record's deletion leaves it in place.
INSERT INTO tablas_conservadas_al_eliminar_ficha VALUES
  ('consultas_paciente_historial', 'CONSERVA');
