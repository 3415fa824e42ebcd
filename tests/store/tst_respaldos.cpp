// Record backups: produced as one record PDF per patient into the store, downloaded (only the
// backup's own files) and deleted with its mark; reached only by its requester or a superuser
// of its network; and produced by tervalon-admin as well.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "store/FRdescargaFichasRespaldadas.h"
#include "store/FRrespaldoFichas.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using almacen_prueba::Almacen;
using almacen_prueba::Destino;

namespace {

QString textoDe(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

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
  QVERIFY(textoDe(a.archivo(QStringLiteral("respaldos/") + propios.first()))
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

QTEST_MAIN(TstRespaldos)
#include "tst_respaldos.moc"
