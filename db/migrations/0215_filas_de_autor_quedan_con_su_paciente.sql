-- What a professional issued or stored for a patient stays as he left it.
--
-- * A stored image or PDF is changed only by whoever stored it, and only in what its windows
--   edit: an image's note, album and size (an image edited and sent again), a PDF's album.
--   The patient, the date, the file's name and folder never change.
-- * A sick leave is written, changed and deleted only by the professional of its
--   consultation, and never moves to another consultation.
-- * An issued document, a GES notice and an exam order never move to another patient or
--   date (their authors are already kept by 0192).
--
-- The rules bind the statements that run with a program user's rights (the row policies'
-- role); the installer's sessions and the schema's own functions (a record's deletion) are
-- not bound. A refusal carries its message for the user (TV001), so a window that tries shows
-- why instead of a success that did not happen.

-- True while the statement runs with a program user's rights.
CREATE FUNCTION tv_cambio_de_usuario() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT tv_login() IS NOT NULL AND pg_has_role(current_user, 'tv_usuarios', 'MEMBER');
$$;

-- BEFORE UPDATE. Arguments: the author column ('' when a row policy already narrows the rows
-- to the author's), the refusal when the user is not the author, the refusal when a fixed
-- column changes, then the fixed columns.
CREATE FUNCTION tv_fila_de_su_autor() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_antes jsonb;
  v_despues jsonb;
  i integer;
BEGIN
  IF NOT tv_cambio_de_usuario() THEN
    RETURN NEW;
  END IF;
  v_antes := to_jsonb(OLD);
  v_despues := to_jsonb(NEW);
  IF TG_ARGV[0] <> '' AND (v_antes ->> TG_ARGV[0])::citext IS DISTINCT FROM tv_login() THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = TG_ARGV[1];
  END IF;
  FOR i IN 3 .. TG_NARGS - 1 LOOP
    IF (v_antes -> TG_ARGV[i]) IS DISTINCT FROM (v_despues -> TG_ARGV[i]) THEN
      RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = TG_ARGV[2];
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION tv_fila_de_su_autor() FROM PUBLIC;

CREATE TRIGGER detalle_imagenes_de_su_autor BEFORE UPDATE ON detalle_imagenes
  FOR EACH ROW EXECUTE FUNCTION tv_fila_de_su_autor(
    'login', 'Solo quien guardó la imagen puede cambiarla.',
    'Una imagen guardada conserva su paciente, su fecha y su archivo; solo cambian su nota y su '
    'álbum.',
    'idimagen', 'ficha_paciente', 'fecha_imagen', 'imagen', 'tipo', 'archivo_origen',
    'ruta_servidor');

CREATE TRIGGER detalle_pdfs_de_su_autor BEFORE UPDATE ON detalle_pdfs
  FOR EACH ROW EXECUTE FUNCTION tv_fila_de_su_autor(
    'login', 'Solo quien guardó el PDF puede cambiarlo.',
    'Un PDF guardado conserva su paciente, su fecha y su archivo; solo cambia su álbum.',
    'idpdf', 'ficha_paciente', 'fecha_pdf', 'pdf', 'largo', 'tipo', 'archivo_origen',
    'ruta_servidor');

-- The row policies already give these rows to their author alone.
CREATE TRIGGER set_paciente_de_su_autor BEFORE UPDATE ON set_paciente
  FOR EACH ROW EXECUTE FUNCTION tv_fila_de_su_autor(
    '', '', 'Un documento emitido no se traslada a otro paciente ni a otra consulta.',
    'set_id', 'set_ficha_paciente', 'set_fecha_consulta');

CREATE TRIGGER examenes_varesco_paciente_de_su_autor BEFORE UPDATE ON examenes_varesco_paciente
  FOR EACH ROW EXECUTE FUNCTION tv_fila_de_su_autor(
    '', '', 'Una orden de exámenes no se traslada a otro paciente ni a otra fecha.',
    'id_examen', 'ficha_paciente', 'fecha_orden');

-- Users may not update a notice at all; should a later change let them, it still stays put.
CREATE TRIGGER constancias_ges_de_su_autor BEFORE UPDATE ON constancias_ges
  FOR EACH ROW EXECUTE FUNCTION tv_fila_de_su_autor(
    'login', 'Solo quien notificó puede cambiar la constancia GES.',
    'Una constancia GES no se traslada a otro paciente ni a otra fecha.',
    'id', 'ficha_paciente', 'fecha_notificacion', 'registrado');

-- ---- Sick leaves ---------------------------------------------------------------------------

-- Whether the consultation is one the session's user attended.
CREATE FUNCTION tv_consulta_propia(p_ficha integer, p_fecha timestamp)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM consultas_paciente c
                 WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
                   AND c.codigo_profesional IN (SELECT tv_profesionales_de_sesion()));
$$;

-- BEFORE INSERT, UPDATE or DELETE: the certificate before and after the change must hang from
-- a consultation of the user's.
CREATE FUNCTION tv_licencia_del_profesional() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF tv_cambio_de_usuario()
     AND (TG_OP <> 'INSERT' AND NOT tv_consulta_propia(OLD.ficha_paciente, OLD.fecha_consulta)
          OR TG_OP <> 'DELETE'
             AND NOT tv_consulta_propia(NEW.ficha_paciente, NEW.fecha_consulta)) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'Solo el profesional que atendió la consulta graba, cambia o elimina sus '
                'licencias médicas.';
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
REVOKE ALL ON FUNCTION tv_licencia_del_profesional() FROM PUBLIC;

CREATE TRIGGER licencias_consulta_del_profesional
  BEFORE INSERT OR UPDATE OR DELETE ON licencias_consulta
  FOR EACH ROW EXECUTE FUNCTION tv_licencia_del_profesional();
CREATE TRIGGER licencias_consulta_de_su_consulta BEFORE UPDATE ON licencias_consulta
  FOR EACH ROW EXECUTE FUNCTION tv_fila_de_su_autor(
    '', '', 'Una licencia médica no se traslada a otro paciente ni a otra consulta.',
    'ficha_paciente', 'fecha_consulta');

-- The same rule as row policies, for the rows a user adds or leaves behind.
CREATE POLICY del_profesional_agrega ON licencias_consulta AS RESTRICTIVE FOR INSERT
  TO tv_usuarios WITH CHECK (tv_consulta_propia(ficha_paciente, fecha_consulta));
CREATE POLICY del_profesional_cambia ON licencias_consulta AS RESTRICTIVE FOR UPDATE
  TO tv_usuarios USING (true) WITH CHECK (tv_consulta_propia(ficha_paciente, fecha_consulta));
