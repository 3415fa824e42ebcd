-- Colour profiles that every window paints itself with, and the zoom each login keeps per
-- window and workstation.

CREATE TABLE colores_formularios (
  colfor_nombre text PRIMARY KEY,
  colfor_boton_red smallint NOT NULL CHECK (colfor_boton_red BETWEEN 0 AND 255),
  colfor_boton_green smallint NOT NULL CHECK (colfor_boton_green BETWEEN 0 AND 255),
  colfor_boton_blue smallint NOT NULL CHECK (colfor_boton_blue BETWEEN 0 AND 255),
  colfor_combobox_red smallint NOT NULL CHECK (colfor_combobox_red BETWEEN 0 AND 255),
  colfor_combobox_green smallint NOT NULL CHECK (colfor_combobox_green BETWEEN 0 AND 255),
  colfor_combobox_blue smallint NOT NULL CHECK (colfor_combobox_blue BETWEEN 0 AND 255),
  colfor_flexgrid_red smallint NOT NULL CHECK (colfor_flexgrid_red BETWEEN 0 AND 255),
  colfor_flexgrid_green smallint NOT NULL CHECK (colfor_flexgrid_green BETWEEN 0 AND 255),
  colfor_flexgrid_blue smallint NOT NULL CHECK (colfor_flexgrid_blue BETWEEN 0 AND 255),
  colfor_textbox_red smallint NOT NULL CHECK (colfor_textbox_red BETWEEN 0 AND 255),
  colfor_textbox_green smallint NOT NULL CHECK (colfor_textbox_green BETWEEN 0 AND 255),
  colfor_textbox_blue smallint NOT NULL CHECK (colfor_textbox_blue BETWEEN 0 AND 255),
  colfor_label_red smallint NOT NULL CHECK (colfor_label_red BETWEEN 0 AND 255),
  colfor_label_green smallint NOT NULL CHECK (colfor_label_green BETWEEN 0 AND 255),
  colfor_label_blue smallint NOT NULL CHECK (colfor_label_blue BETWEEN 0 AND 255),
  -- A whole colour: red + 256 * green + 65536 * blue.
  colfor_fore_label integer NOT NULL CHECK (colfor_fore_label BETWEEN 0 AND 16777215)
);

CREATE VIEW vcolores_formularios AS SELECT * FROM colores_formularios;

-- "Default" must exist: self-registration colours itself with it before anyone logs in.
INSERT INTO colores_formularios VALUES
  ('Default',  225, 230, 240,  255, 255, 255,  250, 250, 250,  255, 255, 255,  240, 240, 240,  0),
  ('Celeste',  190, 220, 245,  235, 245, 255,  245, 250, 255,  255, 255, 240,  215, 235, 250,  4210752),
  ('Verde',    200, 230, 200,  240, 250, 240,  245, 252, 245,  255, 255, 235,  220, 240, 220,  2105376),
  ('Oscuro',    70,  75,  85,   55,  60,  70,   45,  50,  58,   80,  85,  95,   60,  64,  72,  15790320);

CREATE TABLE zoom_usuario (
  id serial PRIMARY KEY,
  login citext NOT NULL,
  nombre_formulario text NOT NULL,
  nombre_computador text NOT NULL,
  zoom_valor integer CHECK (zoom_valor BETWEEN 85 AND 100),
  -- One row per login, window and workstation, so two first reads cannot both insert.
  UNIQUE (login, nombre_formulario, nombre_computador)
);
