-- Refused passwords are taken only from what the server itself writes in its log.
--
-- A client chooses its user and database names, and may put line breaks in them: a log line
-- prefix holding either lets a connection attempt begin a line of its own text, dated and
-- addressed as it likes. The log is now read with a prefix that holds nothing a client sends
-- (log_line_prefix = '%m [%p] %q%h %e ': time, process, address, error code). The role is the
-- one the server quotes in its message, which comes after the prefix; the server follows every
-- line break inside a message with a tab, so a line that begins without one begins a record
-- the server wrote. A refusal is a FATAL with code 28P01 (a logged-in session can raise that
-- code, but never as FATAL), whose message names the role as its first quoted word and ends
-- there: a name quoted on with more lines is somebody else's name. No line is read from the
-- middle, and no refusal is dated later than the moment it is read.

-- Refusals recorded before from lines dated in the future were written by a client.
DELETE FROM registro_de_entradas_fallidas WHERE momento > now();

CREATE TEMPORARY TABLE migrador_en_bitacora_0220 ON COMMIT DROP AS
SELECT NOT pg_has_role(current_user, 'tv_bitacora', 'MEMBER') AS agregado;
DO $$
BEGIN
  IF (SELECT agregado FROM migrador_en_bitacora_0220) THEN
    EXECUTE format('GRANT tv_bitacora TO %I', current_user);
  END IF;
END
$$;

-- The refused passwords in one log file from a byte on (at most 8 MB at a time, whole lines
-- only), and a last row without a role that says where the reading ended.
CREATE OR REPLACE FUNCTION tv_fallos_en_bitacora(p_archivo text, p_desde bigint)
RETURNS TABLE (momento timestamptz, rol text, direccion inet, hasta bigint)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_carpeta text := regexp_replace(COALESCE(pg_current_logfile('stderr'), ''), '/[^/]*$', '');
  v_limite constant integer := 8388608;
  v_inicio bigint := greatest(p_desde, 0);
  v_datos bytea;
  v_desde integer := 1;  -- first byte of the first whole line, within v_datos
  v_fin integer;
  v_ultima integer;
  v_lineas text[];
  v_parte text[];
BEGIN
  IF v_carpeta = '' OR p_archivo !~ '^[A-Za-z0-9._-]+\.log$' THEN
    RETURN;
  END IF;
  -- One byte before the start tells whether the reading starts a line.
  IF v_inicio > 0 THEN
    v_inicio := v_inicio - 1;
  END IF;
  v_datos := pg_read_binary_file(v_carpeta || '/' || p_archivo, v_inicio, v_limite, true);
  IF v_datos IS NULL THEN
    RETURN;
  END IF;
  IF p_desde > 0 THEN
    IF length(v_datos) = 0 THEN
      v_desde := 2;  -- nothing since the last reading
    ELSIF get_byte(v_datos, 0) = 10 THEN
      v_desde := 2;
    ELSE
      -- The last reading stopped inside a long line: its rest is no line of its own.
      v_desde := position('\x0a'::bytea IN v_datos) + 1;
      IF v_desde = 1 THEN
        v_desde := length(v_datos) + 1;
      END IF;
    END IF;
  END IF;
  -- Up to the last whole line; a line longer than 64 kB is read as it stands, a shorter one
  -- not yet ended waits for the next reading. A full reading leaves its last line for the
  -- next one, which sees what follows it.
  v_fin := length(v_datos);
  WHILE v_fin >= v_desde AND get_byte(v_datos, v_fin - 1) <> 10
        AND length(v_datos) - v_fin < 65536 LOOP
    v_fin := v_fin - 1;
  END LOOP;
  IF length(v_datos) - v_fin >= 65536 THEN
    v_fin := length(v_datos);
  ELSIF v_fin < v_desde THEN
    v_fin := v_desde - 1;
  ELSIF length(v_datos) = v_limite THEN
    v_ultima := v_fin - 1;
    WHILE v_ultima >= v_desde AND get_byte(v_datos, v_ultima - 1) <> 10 LOOP
      v_ultima := v_ultima - 1;
    END LOOP;
    IF v_ultima >= v_desde THEN
      v_fin := v_ultima;
    END IF;
  END IF;
  hasta := v_inicio + v_fin;
  -- LATIN1 reads any byte: a line cut in the middle of a letter does not stop the reading
  -- (the quotes of a Spanish message, « and », are two bytes each then).
  IF v_fin >= v_desde THEN
    v_lineas := string_to_array(
      convert_from(substring(v_datos FROM v_desde FOR v_fin - v_desde + 1), 'LATIN1'), E'\n');
  END IF;
  FOR i IN 1..COALESCE(array_length(v_lineas, 1), 0) LOOP
    CONTINUE WHEN v_lineas[i] NOT LIKE '% 28P01 FATAL:  %';
    v_parte := regexp_match(v_lineas[i],
      '^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(?:\.\d+)? \S+) \[\d+\] ([0-9A-Fa-f.:]+|\[local\]) '
      '28P01 FATAL:  [^"\u00C2]*(?:"|\u00C2\u00AB)([A-Za-z0-9_]+)(?:"|\u00C2\u00BB)$');
    CONTINUE WHEN v_parte IS NULL;
    -- The quoted name went on in the next line: it was not this role's.
    CONTINUE WHEN i < array_length(v_lineas, 1) AND left(v_lineas[i + 1], 1) = E'\t';
    BEGIN
      momento := least(v_parte[1]::timestamptz, clock_timestamp());
    EXCEPTION WHEN others THEN
      momento := clock_timestamp();
    END;
    rol := v_parte[3];
    BEGIN
      direccion := NULLIF(v_parte[2], '[local]')::inet;
    EXCEPTION WHEN others THEN
      direccion := NULL;
    END;
    RETURN NEXT;
  END LOOP;
  momento := NULL;
  rol := NULL;
  direccion := NULL;
  RETURN NEXT;
END
$$;

DO $$
BEGIN
  IF (SELECT agregado FROM migrador_en_bitacora_0220) THEN
    EXECUTE format('REVOKE tv_bitacora FROM %I', current_user);
  END IF;
END
$$;
