-- The demo network has no web page of its own: the login opens none.
UPDATE parametros_sistema SET par_url_sitio_web = '';
