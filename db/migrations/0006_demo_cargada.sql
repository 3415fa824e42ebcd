-- Which demo files a database holds, so that demo data added by a later version reaches a
-- database that already has the demo network.
CREATE TABLE demo_cargada (
  archivo text PRIMARY KEY,
  cargado timestamptz NOT NULL DEFAULT now()
);
