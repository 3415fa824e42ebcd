// The stores' costs on the demo network, through the test FTP server: listing a patient with
// 500 images (the list and the newest image shown), storing a 5 MB PDF against the bare
// transfer of the same file, and a backup of 1,000 records written with its progress.
// Needs the test server: run with the variables scripts/test exports.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Cifras.h"
#include "comunes/Ftp.h"
#include "platform/windows/Ventanas.h"
#include "shell/RegistraFormularios.h"
#include "store/FRdigitalizacionImagenes.h"
#include "store/FRdigitalizacionPDFs.h"
#include "store/FRrespaldoFichas.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/DialogosGuionados.h"

namespace {

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tv::RegistraFormularios();
  QTemporaryDir tmp;
  prueba::BaseDePrueba base;
  almacen_prueba::Almacen a{almacen_prueba::Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp.path());
  a.apunta();
  prueba::DialogosGuionados dialogos;
  const qint64 ficha = almacen_prueba::fichaDe(base, 9876543);

  // 500 images of the patient, all naming one small file on the store.
  QImage foto(800, 600, QImage::Format_RGB32);
  foto.fill(Qt::darkGreen);
  const QString local = tmp.filePath(QStringLiteral("foto.jpg"));
  foto.save(local, "JPG");
  tv::SubeArchivoFTP(local, QStringLiteral("imagenes/imagen_bench.jpg"));
  base.sql(QStringLiteral("INSERT INTO detalle_imagenes (ficha_paciente, grupo_de_imagenes, "
                          "fecha_imagen, imagen, login, largo, nota) SELECT ?, 'Bench', "
                          "now() - n * interval '1 minute', 'imagen_bench.jpg', 'medico@demo.cl', "
                          "1000, 'nota ' || n FROM generate_series(1, 500) n"),
           {ficha});
  auto* imagenes = plat::Ventanas::de<tv::FRdigitalizacionImagenes>();
  std::vector<double> vueltas;
  for (int i = 0; i < 10; ++i) {
    QElapsedTimer t;
    t.start();
    imagenes->BOrefreshImagenes_Click();
    vueltas.push_back(ms(t));
  }
  std::printf(
      "lista de 500 imágenes con la más nueva mostrada: mediana %.1f ms, peor %.1f ms "
      "(filas %d)\n",
      bench::mediana(vueltas), *std::max_element(vueltas.begin(), vueltas.end()),
      imagenes->FGimagenes->Rows() - 1);
  imagenes->BOsalir_Click();

  // A 5 MB PDF (a page of noise, which does not compress): stored (copy, upload, check, row,
  // log) against the bare upload; the list's refresh that follows is timed on its own.
  const QString grande = tmp.filePath(QStringLiteral("grande.pdf"));
  {
    QImage ruido(2300, 2300, QImage::Format_RGB32);
    for (int y = 0; y < ruido.height(); ++y)
      for (int x = 0; x < ruido.width(); ++x)
        ruido.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
    QPdfWriter w(grande);
    QPainter p(&w);
    p.drawImage(QRect(0, 0, w.width(), w.width()), ruido);
  }
  QFile pdf(grande);
  base.sql(QStringLiteral("UPDATE parametros_sintonia SET pdf_tamano_maximo = 100000000"));
  base.sql(
      QStringLiteral("INSERT INTO grupos_pdfs (login, grupo_de_pdfs) VALUES "
                     "('medico@demo.cl', 'Bench')"));
  QElapsedTimer sola;
  sola.start();
  tv::SubeArchivoFTP(pdf.fileName(), QStringLiteral("pdfs/solo_transferencia.pdf"));
  const double transferencia = ms(sola);
  auto* pdfs = plat::Ventanas::de<tv::FRdigitalizacionPDFs>();
  pdfs->CBtipoPDF->setCurrentText(QStringLiteral("Bench"));
  pdfs->CommonDialog1 = [&](const QString&) { return pdf.fileName(); };
  QElapsedTimer guarda;
  guarda.start();
  pdfs->BOagregarPDF_Click();
  const double total = ms(guarda);
  QElapsedTimer refresco;
  refresco.start();
  pdfs->BOrefreshPDFs_Click();
  const double muestra = ms(refresco);
  std::printf(
      "PDF de %.1f MB: subida sola %.1f ms; agregarlo %.1f ms, de ellos lista y vista "
      "%.1f ms: guardarlo cuesta %.1f ms más que la subida\n",
      pdf.size() / 1048576.0, transferencia, total, muestra, total - muestra - transferencia);
  pdfs->BOsalir_Click();

  // 1,000 records the doctor attended, backed up.
  base.sql(
      QStringLiteral(
          "WITH nuevas AS (INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
          "nombre_paciente) SELECT 'Red Demo', 40000000 + n, '1', 'PACIENTE ' || n "
          "FROM generate_series(1, 1000) n RETURNING ficha_paciente, rut_paciente, "
          "nombre_paciente) "
          "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, "
          "codigo_centro, rut_paciente, vrut_paciente, nombre_paciente, login) "
          "SELECT n.ficha_paciente, now(), p.codigo_profesional, ?, n.rut_paciente, '1', "
          "n.nombre_paciente, 'medico@demo.cl' FROM nuevas n, profesionales p "
          "WHERE p.email_profesional = 'medico@demo.cl'"),
      {agenda_prueba::centroDemo()});
  auto* respaldo = plat::Ventanas::de<tv::FRrespaldoFichas>();
  respaldo->CBcentros->seleccionaCodigo(agenda_prueba::centroDemo());
  respaldo->CBcentros_Click();
  QElapsedTimer r;
  r.start();
  respaldo->BOprocesar_Click();
  std::printf("respaldo de %lld fichas: %.1f s\n",
              base.valor(QStringLiteral("SELECT existentes FROM vinfoderespaldos WHERE "
                                        "ficgen_motivo = 'R'"))
                  .toLongLong(),
              ms(r) / 1000.0);
  for (const QString& m : dialogos.textos()) std::printf("mensaje: %s\n", qPrintable(m));
  return 0;
}
