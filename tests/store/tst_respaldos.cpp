// Record backups: produced as one record PDF per patient into the store, downloaded (only the
// backup's own files) and deleted with its mark; reached only by its requester or a superuser
// of its network; and produced by tervalon-admin as well.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "store/FRdescargaFichasRespaldadas.h"
#include "store/FRrespaldoFichas.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/support/TextoDePdf.h"

using namespace prueba;
using almacen_prueba::Almacen;
using almacen_prueba::Destino;

namespace {

// The records the demo doctor attended.
int fichasDelDoctor(BaseDePrueba& base) {
  return base
      .valor(QStringLiteral("SELECT count(DISTINCT c.ficha_paciente) FROM consultas_paciente c "
                            "JOIN profesionales p ON p.codigo_profesional = c.codigo_profesional "
                            "WHERE p.email_profesional = 'medico@demo.cl'"))
      .toInt();
}

QString hoy() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

class TstRespaldos : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void producidoDescargadoYEliminado();
  void soloElSolicitanteOUnSuperusuario();
  void tervalonAdminProduceLosPendientes();
  void subidaRechazadaNoMarcaFichas();
  void fichaAPdfGuardadaListadaDescargadaYBorrada();
  void detenidoSeTerminaElMismoDia();
  void aperturaSegunNivel();

 private:
  QTemporaryDir tmp_;
};

void TstRespaldos::producidoDescargadoYEliminado() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  const int fichas = fichasDelDoctor(base);
  QVERIFY(fichas > 0);
  const QString usuario = tv::sesion().ingreso.usuId;
  // A file of another backup of the same user and day: never touched by this one.
  QDir().mkpath(a.archivo(QStringLiteral("respaldos")));
  const QString ajeno = QStringLiteral("rce1_u%1_f%2_h999999.pdf").arg(usuario, hoy());
  QFile f(a.archivo(QStringLiteral("respaldos/") + ajeno));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("%PDF-1.4 ajeno");
  f.close();

  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  QCOMPARE(w->CBprofesionales->count(), 1);  // a doctor backs up his own records
  QCOMPARE(w->CBprofesionales->currentIndex(), 0);
  // The centre where he attended them.
  QVERIFY(w->CBcentros->seleccionaCodigo(agenda_prueba::centroDemo()));
  w->CBcentros_Click();
  w->BOprocesar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("Advertencia: el proceso")));
  QVERIFY(!plat::Ventanas::cargada<tv::FRrespaldoFichas>());
  const qint64 id = base.valor(QStringLiteral("SELECT max(ficgen_id) FROM fichas_generadas "
                                              "WHERE ficgen_motivo = 'R'"))
                        .toLongLong();
  QStringList propios = a.en(QStringLiteral("respaldos"));
  propios.removeAll(ajeno);
  QCOMPARE(propios.size(), fichas);
  for (const QString& n : propios)
    QVERIFY(n.endsWith(QStringLiteral("_u%1_f%2_h%3.pdf").arg(usuario, hoy()).arg(id)));
  QVERIFY(textoCrudoDelPdf(a.archivo(QStringLiteral("respaldos/") + propios.first()))
              .contains(QStringLiteral("Ficha clínica")));
  const qint64 bytes =
      base.valor(QStringLiteral("SELECT ficgen_bytes FROM fichas_generadas WHERE ficgen_id = ?"),
                 {id})
          .toLongLong();
  QVERIFY(bytes > 0);

  // One a day.
  dialogos.limpia();
  plat::Ventanas::de<tv::FRrespaldoFichas>()->BOprocesar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Ya tienes un respaldo con fecha de hoy.")});
  plat::Ventanas::de<tv::FRrespaldoFichas>()->BOsalir_Click();

  // Downloaded: this backup's files only.
  dialogos.limpia();
  QTemporaryDir descargas;
  auto* d = plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>();
  QCOMPARE(d->CBrespaldos->count(), 1);
  QCOMPARE(d->CBrespaldos->itemText(0),
           QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) +
               QStringLiteral(" - (%1 Fichas / %2 bytes)").arg(fichas).arg(bytes));
  d->carpetaDescargas = descargas.path();
  d->CBrespaldos->setCurrentIndex(0);
  d->BOdescargar_Click();
  QCOMPARE(QDir(descargas.path()).entryList(QDir::Files, QDir::Name), propios);
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(!d->BOeliminar->isEnabled());  // one transfer per opening
  d->BOsalir_Click();

  // Deleted: its files go, then its mark; the other backup's file stays.
  dialogos.limpia();
  d = plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>();
  d->CBrespaldos->setCurrentIndex(0);
  d->BOeliminar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Fin de proceso.")});
  QCOMPARE(d->LBletrero->text(), QStringLiteral("Se actualizó la base de datos de respaldo."));
  QCOMPARE(a.en(QStringLiteral("respaldos")), QStringList{ajeno});
  QCOMPARE(
      base.valor(QStringLiteral("SELECT ficgen_borrado FROM fichas_generadas WHERE ficgen_id = ?"),
                 {id})
          .toInt(),
      1);
  QCOMPARE(d->CBrespaldos->count(), 0);
  // No kind ticked: told once when the user goes to the list, not again when the focus comes
  // back from the message.
  dialogos.limpia();
  d->CHmasivo->setChecked(false);
  d->CHfichaApdf->setChecked(false);
  QFocusEvent aLaLista(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(d->CBrespaldos, &aLaLista);
  QFocusEvent vuelta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(d->CBrespaldos, &vuelta);
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No existe nada que descargar o eliminar.")});
  QCOMPARE(base.valor(QStringLiteral("SELECT bytes_usados_respaldos FROM "
                                     "sp_calculaespaciousadoporadjuntos(0, '', ?)"),
                      {usuario.toInt()})
               .toLongLong(),
           0);
}

void TstRespaldos::soloElSolicitanteOUnSuperusuario() {
  BaseDePrueba base;
  Almacen a{Destino::Archivo, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  w->CBcentros->setCurrentIndex(-1);  // every centre
  w->CBcentros_Click();
  w->BOprocesar_Click();
  const QString otro = almacen_prueba::creaOtraRed(base);
  const QString sql = QStringLiteral("SELECT 1 FROM vinfoderespaldos WHERE existentes > 0");
  QCOMPARE(almacen_prueba::filasComo(base, QStringLiteral("medico@demo.cl"), sql), 1);
  QCOMPARE(almacen_prueba::filasComo(base, QStringLiteral("admin@demo.cl"), sql), 1);
  QCOMPARE(almacen_prueba::filasComo(base, QStringLiteral("secretaria@demo.cl"), sql), 0);
  QCOMPARE(almacen_prueba::filasComo(base, otro, sql), 0);
  QCOMPARE(almacen_prueba::filasComo(base, otro,
                                     QStringLiteral("SELECT 1 FROM vdetalle_fichas_generadas")),
           0);
  // Marking it deleted is refused to those who may not reach it.
  const qint64 id =
      base.valor(QStringLiteral("SELECT max(ficgen_id) FROM fichas_generadas")).toLongLong();
  for (const QString& login : {QStringLiteral("secretaria@demo.cl"), otro}) {
    almacen_prueba::comoUsuario(login);
    QCOMPARE(
        plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_marcarespaldocomoborrado(?)"), {id})
            .toInt(),
        0);
    // Nor can anyone ask for a backup of another network.
    QVERIFY(plat::BaseDeDatos::escalar(
                QStringLiteral("SELECT * FROM sp_respaldodefichas('Red Demo', 0, 0, 0)"))
                .isNull());
  }
  QCOMPARE(
      base.valor(QStringLiteral("SELECT ficgen_borrado FROM fichas_generadas WHERE ficgen_id = ?"),
                 {id})
          .toInt(),
      0);
}

void TstRespaldos::tervalonAdminProduceLosPendientes() {
  BaseDePrueba base;
  agenda_prueba::cargaDemo(base.conexion());
  QTemporaryDir almacen;
  // The backups go to their network's own store.
  fijaAlmacenDeRed(base, QStringLiteral("Red Demo"),
                   {QStringLiteral("file://") + almacen.path(), {}, {}, almacen.path()});
  const qint64 id =
      base.valor(QStringLiteral("SELECT * FROM sp_respaldodefichas('Red Demo', (SELECT usu_id FROM "
                                "usuarios WHERE login = 'medico@demo.cl'), 0, (SELECT "
                                "codigo_profesional FROM profesionales WHERE email_profesional = "
                                "'medico@demo.cl'))"))
          .toLongLong();
  QVERIFY(id > 0);
  // The settings file names only the public login: the tool runs as an administrator's login,
  // as the installer runs it.
  const QString config = base.escribeAjustesDelPrograma();
  QProcess admin;
  admin.start(
      QCoreApplication::applicationDirPath() + QStringLiteral("/../../tools/tervalon-admin"),
      {QStringLiteral("--config"), config, QStringLiteral("--usuario"),
       BaseDePrueba::ajustesServidor().usuario, QStringLiteral("respaldos")});
  QVERIFY(admin.waitForFinished(120000));
  QVERIFY2(admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0,
           admin.readAllStandardError().constData());
  const int fichas = fichasDelDoctor(base);
  QCOMPARE(QDir(almacen.filePath(QStringLiteral("respaldos"))).entryList(QDir::Files).size(),
           fichas);
  QCOMPARE(base.valor(QStringLiteral("SELECT existentes FROM vinfoderespaldos WHERE ficgen_id = ?"),
                      {id})
               .toInt(),
           fichas);
  // Nothing pending: a second run writes nothing.
  admin.start(admin.program(), admin.arguments());
  QVERIFY(admin.waitForFinished(120000));
  QCOMPARE(admin.exitCode(), 0);
  QVERIFY(!QString::fromUtf8(admin.readAllStandardOutput()).contains(QStringLiteral("respaldo")));
}

void TstRespaldos::subidaRechazadaNoMarcaFichas() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  tv::sesion().parametros.gClaveFTP = QStringLiteral("equivocada");
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  w->CBcentros->setCurrentIndex(-1);
  w->CBcentros_Click();
  w->BOprocesar_Click();
  QCOMPARE(dialogos.textos().size(), 2);
  QVERIFY2(
      dialogos.textos().last().startsWith(QStringLiteral("El respaldo quedó incompleto (0 de ")),
      qPrintable(dialogos.textos().last()));
  QVERIFY(a.en(QStringLiteral("respaldos")).isEmpty());
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM detalle_fichas_generadas WHERE "
                                     "detficgen_existe = 1"))
               .toInt(),
           0);
  // Nothing with files today: the user may ask again.
  QVERIFY(
      base.valor(QStringLiteral("SELECT 1 FROM vinfoderespaldos WHERE existentes > 0")).isNull());
}

// The record turned into a PDF is kept as a backup of one record: in the store under the
// backup's pattern, listed with its kind alone, downloaded as a real PDF and deleted.
void TstRespaldos::fichaAPdfGuardadaListadaDescargadaYBorrada() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  auto* ficha = almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  ficha->BOimprimir_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRvisorPdf")});
  const plat::Filas g = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT ficgen_id, usu_id FROM fichas_generadas WHERE ficgen_motivo = 'F'"));
  QCOMPARE(g.size(), 1);
  const qint64 id = g.valor(QStringLiteral("ficgen_id")).toLongLong();
  const QStringList guardados = a.en(QStringLiteral("respaldos"));
  QCOMPARE(guardados.size(), 1);
  QVERIFY2(
      guardados.first().endsWith(
          QStringLiteral("_u%1_f%2_h%3.pdf").arg(g.texto(QStringLiteral("usu_id")), hoy()).arg(id)),
      qPrintable(guardados.first()));
  const qint64 bytes =
      QFileInfo(a.archivo(QStringLiteral("respaldos/") + guardados.first())).size();
  QVERIFY(bytes > 0);

  // Listed with "Ficha a PDF" alone, not with "Respaldo de fichas" alone.
  auto* d = plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>();
  d->CHmasivo->setChecked(false);
  d->LlenaRespaldos();
  QCOMPARE(d->CBrespaldos->count(), 1);
  QCOMPARE(d->CBrespaldos->itemText(0),
           QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) +
               QStringLiteral(" - (1 Fichas / %1 bytes)").arg(bytes));
  d->CHmasivo->setChecked(true);
  d->CHfichaApdf->setChecked(false);
  d->LlenaRespaldos();
  QCOMPARE(d->CBrespaldos->count(), 0);
  d->CHfichaApdf->setChecked(true);
  d->LlenaRespaldos();
  QTemporaryDir descargas;
  d->carpetaDescargas = descargas.path();
  d->CBrespaldos->setCurrentIndex(0);
  d->BOdescargar_Click();
  QCOMPARE(QDir(descargas.path()).entryList(QDir::Files), guardados);
  const QString texto = textoCrudoDelPdf(descargas.filePath(guardados.first()));
  QVERIFY2(texto.contains(QStringLiteral("PEDRO SILVA MORALES")), qPrintable(texto));
  d->BOsalir_Click();

  dialogos.limpia();
  d = plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>();
  d->CBrespaldos->setCurrentIndex(0);
  d->BOeliminar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Fin de proceso.")});
  QVERIFY(a.en(QStringLiteral("respaldos")).isEmpty());
  QCOMPARE(d->CBrespaldos->count(), 0);
  QCOMPARE(base.valor(QStringLiteral("SELECT ficgen_borrado FROM fichas_generadas WHERE "
                                     "ficgen_id = ?"),
                      {id})
               .toInt(),
           1);
}

// "Detener" leaves records pending; the next "Procesar" of the day finishes that same backup.
void TstRespaldos::detenidoSeTerminaElMismoDia() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  const int fichas = fichasDelDoctor(base);
  QVERIFY(fichas > 1);
  DialogosGuionados dialogos;
  // The user presses "Detener" as soon as the progress shows.
  QTimer detener;
  QObject::connect(&detener, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) p->cancel();
  });
  detener.start(0);
  auto* w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  w->CBcentros->setCurrentIndex(-1);
  w->CBcentros_Click();
  w->BOprocesar_Click();
  detener.stop();
  QCOMPARE(dialogos.textos().size(), 2);
  QVERIFY2(dialogos.textos().last().contains(QStringLiteral("Respaldo interrumpido")),
           qPrintable(dialogos.textos().last()));
  const qint64 id =
      base.valor(QStringLiteral("SELECT max(ficgen_id) FROM fichas_generadas")).toLongLong();
  const auto pendientes = [&] {
    return base
        .valor(QStringLiteral("SELECT count(*) FROM detalle_fichas_generadas WHERE ficgen_id = ? "
                              "AND detficgen_listo = 0"),
               {id})
        .toInt();
  };
  const int quedan = pendientes();
  QVERIFY(quedan > 0 && quedan < fichas);
  QCOMPARE(a.en(QStringLiteral("respaldos")).size(), fichas - quedan);

  // Later that day: the same backup goes on, no new one.
  dialogos.limpia();
  w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  w->BOprocesar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Tu respaldo de hoy quedó incompleto: se respaldarán ahora "
                                      "las %1 fichas pendientes.")
                           .arg(quedan)});
  QVERIFY(!plat::Ventanas::cargada<tv::FRrespaldoFichas>());
  QCOMPARE(pendientes(), 0);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM fichas_generadas")).toInt(), 1);
  QCOMPARE(a.en(QStringLiteral("respaldos")).size(), fichas);
  QCOMPARE(base.valor(QStringLiteral("SELECT existentes FROM vinfoderespaldos WHERE ficgen_id = ?"),
                      {id})
               .toInt(),
           fichas);
  // Finished: now one a day again.
  dialogos.limpia();
  plat::Ventanas::de<tv::FRrespaldoFichas>()->BOprocesar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Ya tienes un respaldo con fecha de hoy.")});
}

// The doctor starts at the centre he entered with himself chosen; a secretary is told at
// opening that backups are not hers, and the server refuses her any request.
void TstRespaldos::aperturaSegunNivel() {
  BaseDePrueba base;
  almacen_prueba::preparaDoctor(base, tmp_.path());
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  QCOMPARE(w->CBcentros->count(), 2);
  QCOMPARE(w->CBcentros->codigo().toInt(), agenda_prueba::centroDemo());
  QCOMPARE(w->CBcentros->currentText(), tv::sesion().ingreso.centroNombre);
  QCOMPARE(w->CBprofesionales->currentIndex(), 0);
  QVERIFY(dialogos.textos().isEmpty());
  w->BOsalir_Click();

  base.sql(
      QStringLiteral("INSERT INTO permisos (login, nombre_formulario, codigo_nivel, "
                     "rda_nombre) VALUES ('secretaria@demo.cl', 'FRrespaldoFichas', 3, "
                     "'Red Demo')"));
  ficha_prueba::abreFicha(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  const QString rehusado = QStringLiteral(
      "Disculpa, pero sólo el médico o el superusuario pueden respaldar las fichas clínicas.");
  QVERIFY(plat::Ventanas::de<tv::FRrespaldoFichas>()->descargado());
  QCOMPARE(dialogos.textos(), QStringList{rehusado});
  // Nor is there a backup of hers to download or delete.
  dialogos.limpia();
  QVERIFY(plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>()->descargado());
  QCOMPARE(dialogos.textos(), QStringList{rehusado});
  QVERIFY(plat::BaseDeDatos::escalar(
              QStringLiteral("SELECT * FROM sp_respaldodefichas('Red Demo', 0, ?, 0)"),
              {agenda_prueba::centroDemo()})
              .isNull());
}

QTEST_MAIN(TstRespaldos)
#include "tst_respaldos.moc"
