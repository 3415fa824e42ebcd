// Record backups: produced as one record PDF per patient into the store, downloaded (only the
// backup's own files) and deleted with its mark; reached by its requester and by those who may
// back up its records (the network's secretaries and superusers, a doctor his own); requested
// by a secretary as by a superuser; and produced by tervalon-admin as well.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "store/FRdescargaFichasRespaldadas.h"
#include "store/FRrespaldoFichas.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/support/Puesto.h"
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

const QString kMedico2 = QStringLiteral("medico2@demo.cl");

// A second doctor of the demo network, with a professional of his own who works at the
// network's other centre and the doctor's rights on backups; answers his professional code.
int creaSegundoMedico(BaseDePrueba& base) {
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, "
                     "nombre_rol) VALUES (?, 13131313, '6', 'ROSA DÍAZ LARA', '', 0, 'médico')"),
      {kMedico2});
  base.sql(QStringLiteral("INSERT INTO profesionales (rut_profesional, vrut_profesional, "
                          "nombre_profesional, email_profesional, especialidad) VALUES "
                          "(13131313, '6', 'ROSA DÍAZ LARA', ?, 'MEDICINA GENERAL')"),
           {kMedico2});
  base.sql(QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional, "
                          "login) SELECT 'Red Demo', codigo_profesional, email_profesional FROM "
                          "profesionales WHERE email_profesional = ?"),
           {kMedico2});
  base.sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                          "rda_aceptado, rda_activo) VALUES (?, 'Red Demo', 4, 1, 1)"),
           {kMedico2});
  base.sql(QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel, "
                          "rda_nombre) VALUES (?, 'FRrespaldoFichas', 4, 'Red Demo'), "
                          "(?, 'FRdescargaFichasRespaldadas', 4, 'Red Demo')"),
           {kMedico2, kMedico2});
  const int codigo = base.valor(QStringLiteral("SELECT codigo_profesional FROM profesionales "
                                               "WHERE email_profesional = ?"),
                                {kMedico2})
                         .toInt();
  base.sql(QStringLiteral("INSERT INTO horario_profesionales (codigo_centro, codigo_profesional, "
                          "dia_atencion) SELECT codigo_centro, ?, 'LUNES' FROM centros_de_salud "
                          "WHERE nombre_centro = 'CENTRO MÉDICO HUÉRFANOS'"),
           {codigo});
  return codigo;
}

// A workstation of a login, logged in with his own password (the test's one when he is no
// demo account).
std::unique_ptr<Puesto> puestoDe(BaseDePrueba& base, const QString& login) {
  const QString clave = claveDePrueba(login);
  if (clave == QLatin1String("Prueba.2026"))
    base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
             {plat::BaseDeDatos::verificadorClave(clave, base.conexion()), login});
  return std::make_unique<Puesto>(base, login, clave);
}

// The ids a login reads from a statement's first column.
QList<qint64> idsDe(Puesto& p, const QString& sql) {
  QVariantList v;
  QString error;
  if (!p.corre(sql, &v, &error)) throw std::runtime_error(error.toStdString());
  QList<qint64> ids;
  for (const QVariant& x : v) ids << x.toLongLong();
  return ids;
}

}  // namespace

class TstRespaldos : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void producidoDescargadoYEliminado();
  void alcanzanQuienesPuedenRespaldarlo();
  void tervalonAdminProduceLosPendientes();
  void subidaRechazadaNoMarcaFichas();
  void fichaAPdfGuardadaListadaDescargadaYBorrada();
  void detenidoSeTerminaElMismoDia();
  void aperturaSegunNivel();
  void laSecretariaRespaldaDescargaYElimina();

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

// Who reaches a backup another user requested, by the server's own rules: the network's
// secretary and superuser any, a doctor those of his own records (a record turned into a PDF
// is his when he attended it), nobody of another network. Only the requester changes or
// deletes one otherwise, and nobody asks for records he may not back up.
void TstRespaldos::alcanzanQuienesPuedenRespaldarlo() {
  BaseDePrueba base;
  almacen_prueba::preparaDoctor(base, tmp_.path());
  const int medico = agenda_prueba::codigoDemo();
  const int medico2 = creaSegundoMedico(base);
  const QString otro = almacen_prueba::creaOtraRed(base);
  const qint64 ficha = almacen_prueba::fichaDe(base, 9876543);
  const auto pide = [&](const QString& login, const QString& sql, const QVariantList& p) {
    almacen_prueba::comoUsuario(login);
    return plat::BaseDeDatos::escalar(sql, p).toLongLong();
  };
  const QString solicita = QStringLiteral("SELECT * FROM sp_respaldodefichas('Red Demo', 0, 0, ?)");
  // The doctor's own records, the secretary's backup of them, the superuser's of the whole
  // network, and the doctor's record turned into a PDF.
  const qint64 propio = pide(QStringLiteral("medico@demo.cl"), solicita, {medico});
  const qint64 deLaSecretaria = pide(QStringLiteral("secretaria@demo.cl"), solicita, {medico});
  const qint64 deLaRed = pide(QStringLiteral("admin@demo.cl"), solicita, {0});
  const qint64 pdf = pide(QStringLiteral("medico@demo.cl"),
                          QStringLiteral("SELECT * FROM sp_ficha_generada_f(current_date, "
                                         "'Red Demo', ?, ?)"),
                          {ficha, tv::sesion().ingreso.usuId.toInt()});
  QVERIFY(propio > 0 && deLaSecretaria > propio && deLaRed > deLaSecretaria && pdf > deLaRed);
  QCOMPARE(base.valor(QStringLiteral("SELECT ficgen_profesional FROM fichas_generadas WHERE "
                                     "ficgen_id = ?"),
                      {deLaSecretaria})
               .toInt(),
           medico);

  struct Caso {
    QString login;
    QList<qint64> alcanza;
  };
  const QList<Caso> casos = {
      {QStringLiteral("medico@demo.cl"), {propio, deLaSecretaria, pdf}},
      {QStringLiteral("secretaria@demo.cl"), {propio, deLaSecretaria, deLaRed, pdf}},
      {QStringLiteral("admin@demo.cl"), {propio, deLaSecretaria, deLaRed, pdf}},
      {kMedico2, {}},
      {otro, {}}};
  for (const Caso& c : casos) {
    auto p = puestoDe(base, c.login);
    QCOMPARE(idsDe(*p, QStringLiteral("SELECT ficgen_id FROM vinfoderespaldos ORDER BY 1")),
             c.alcanza);
    QCOMPARE(idsDe(*p, QStringLiteral("SELECT DISTINCT ficgen_id FROM vdetalle_fichas_generadas "
                                      "ORDER BY 1")),
             c.alcanza);
  }
  // The second doctor attends the patient: the record turned into a PDF is now his too.
  base.sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                          "codigo_profesional, codigo_centro) VALUES (?, now(), ?, ?)"),
           {ficha, medico2, agenda_prueba::centroDemo()});
  QCOMPARE(idsDe(*puestoDe(base, kMedico2),
                 QStringLiteral("SELECT ficgen_id FROM vinfoderespaldos ORDER BY 1")),
           QList<qint64>{pdf});

  // Reaching is not owning: the secretary changes, deletes and adds to none of the doctor's.
  const QString huella = QStringLiteral(
      "SELECT string_agg(concat_ws(',', g.ficgen_id, g.usu_id, g.ficgen_bytes, g.ficgen_borrado, "
      "g.ficgen_profesional, g.ficha_paciente, g.rda_nombre, (SELECT string_agg(concat_ws(':', "
      "d.detficgen_id, d.ficha_paciente, d.detficgen_existe), '/' ORDER BY d.detficgen_id) FROM "
      "detalle_fichas_generadas d WHERE d.ficgen_id = g.ficgen_id)), ';' ORDER BY g.ficgen_id) "
      "FROM fichas_generadas g");
  const QString antes = base.valor(huella).toString();
  {
    auto p = puestoDe(base, QStringLiteral("secretaria@demo.cl"));
    for (const QString& sql :
         {QStringLiteral("UPDATE fichas_generadas SET ficgen_bytes = 1, ficgen_borrado = 1 "
                         "WHERE ficgen_id = %1"),
          QStringLiteral("DELETE FROM fichas_generadas WHERE ficgen_id = %1"),
          QStringLiteral("UPDATE detalle_fichas_generadas SET detficgen_existe = 0 WHERE "
                         "ficgen_id = %1"),
          QStringLiteral("DELETE FROM detalle_fichas_generadas WHERE ficgen_id = %1")}) {
      // Refused, or touching no row.
      QVariantList v;
      QVERIFY2(!p->corre(sql.arg(propio), &v) || v.isEmpty(), qPrintable(sql));
    }
    QVERIFY(!p->corre(QStringLiteral("INSERT INTO detalle_fichas_generadas (ficgen_id, "
                                     "ficha_paciente) VALUES (%1, %2)")
                          .arg(propio)
                          .arg(ficha)));
  }
  {
    // Nor does a doctor write a backup that another one would reach, nor move his own.
    auto p = puestoDe(base, kMedico2);
    QVERIFY(!p->corre(QStringLiteral("INSERT INTO fichas_generadas (rda_nombre, usu_id, "
                                     "ficgen_motivo, ficgen_profesional) VALUES ('Red Demo', 0, "
                                     "'R', %1)")
                          .arg(medico)));
    QCOMPARE(p->codigo(), QStringLiteral("42501"));
    auto m = puestoDe(base, QStringLiteral("medico@demo.cl"));
    QVariantList v;
    QVERIFY(m->corre(QStringLiteral("UPDATE fichas_generadas SET ficgen_profesional = %1, "
                                    "ficha_paciente = NULL WHERE ficgen_id IN (%2, %3)")
                         .arg(medico2)
                         .arg(propio)
                         .arg(pdf),
                     &v));
  }
  QCOMPARE(base.valor(huella).toString(), antes);

  // The server refuses whoever asks for records he may not back up or marks a backup he does
  // not reach: the second doctor the first one's, the secretary another network's, and the
  // other network's user this one's.
  struct Pedido {
    QString login, sql;
    QVariantList p;
  };
  const QList<Pedido> pedidos = {
      {kMedico2, solicita, {medico}},
      {QStringLiteral("secretaria@demo.cl"),
       QStringLiteral("SELECT * FROM sp_respaldodefichas('Otra Red', 0, 0, 0)"),
       {}},
      {otro, solicita, {0}},
  };
  for (const Pedido& x : pedidos) {
    almacen_prueba::comoUsuario(x.login);
    QVERIFY2(plat::BaseDeDatos::escalar(x.sql, x.p).isNull(), qPrintable(x.login));
    if (x.login == QLatin1String("secretaria@demo.cl")) continue;
    for (const qint64 id : {propio, deLaSecretaria, deLaRed})
      QCOMPARE(
          plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_marcarespaldocomoborrado(?)"), {id})
              .toInt(),
          0);
  }
  QCOMPARE(base.valor(huella).toString(), antes);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM fichas_generadas")).toInt(), 4);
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

// The doctor starts at the centre he entered with himself chosen; the secretary with no centre
// chosen, the network's professionals and none of them chosen, and a centre lists its own.
void TstRespaldos::aperturaSegunNivel() {
  BaseDePrueba base;
  almacen_prueba::preparaDoctor(base, tmp_.path());
  creaSegundoMedico(base);
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  QCOMPARE(w->CBcentros->count(), 2);
  QCOMPARE(w->CBcentros->codigo().toInt(), agenda_prueba::centroDemo());
  QCOMPARE(w->CBcentros->currentText(), tv::sesion().ingreso.centroNombre);
  QCOMPARE(w->CBprofesionales->count(), 1);
  QCOMPARE(w->CBprofesionales->currentIndex(), 0);
  QVERIFY(dialogos.textos().isEmpty());
  w->BOsalir_Click();

  ficha_prueba::abreFicha(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  QVERIFY(dialogos.textos().isEmpty());
  QVERIFY(!w->descargado());
  QCOMPARE(w->CBcentros->count(), 2);
  QCOMPARE(w->CBcentros->currentIndex(), -1);
  const auto nombres = [&] {
    QStringList n;
    for (int i = 0; i < w->CBprofesionales->count(); ++i) n << w->CBprofesionales->itemText(i);
    return n;
  };
  QCOMPARE(nombres(),
           (QStringList{QStringLiteral("JUAN PÉREZ SOTO"), QStringLiteral("ROSA DÍAZ LARA")}));
  QCOMPARE(w->CBprofesionales->currentIndex(), -1);
  QVERIFY(w->CBcentros->seleccionaCodigo(agenda_prueba::centroDemo()));
  w->CBcentros_Click();
  QCOMPARE(nombres(), QStringList{QStringLiteral("JUAN PÉREZ SOTO")});
  QCOMPARE(w->CBprofesionales->currentIndex(), -1);
  w->BOsalir_Click();
  // The list of backups opens for her too.
  QVERIFY(!plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>()->descargado());
  QVERIFY(dialogos.textos().isEmpty());
}

// The secretary backs up a professional's records at her centre, and downloads and deletes
// the backup the doctor requested himself: its own files, named by its requester.
void TstRespaldos::laSecretariaRespaldaDescargaYElimina() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  w->CBcentros->setCurrentIndex(-1);
  w->CBcentros_Click();
  w->BOprocesar_Click();
  const qint64 delMedico =
      base.valor(QStringLiteral("SELECT max(ficgen_id) FROM fichas_generadas")).toLongLong();
  const QStringList suyos = a.en(QStringLiteral("respaldos"));
  QCOMPARE(suyos.size(), fichasDelDoctor(base));

  ficha_prueba::abreFicha(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  const QString secretaria = tv::sesion().ingreso.usuId;
  dialogos.limpia();
  w = plat::Ventanas::de<tv::FRrespaldoFichas>();
  QVERIFY(w->CBcentros->seleccionaCodigo(agenda_prueba::centroDemo()));
  w->CBcentros_Click();
  QVERIFY(w->CBprofesionales->seleccionaCodigo(agenda_prueba::codigoDemo()));
  w->BOprocesar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("Advertencia: el proceso")));
  QVERIFY(!plat::Ventanas::cargada<tv::FRrespaldoFichas>());
  const plat::Filas suyo = plat::BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT ficgen_id, usu_id, ficgen_profesional FROM fichas_generadas WHERE ficgen_id > ?"),
      {delMedico});
  QCOMPARE(suyo.size(), 1);
  QCOMPARE(suyo.texto(QStringLiteral("usu_id")), secretaria);
  QCOMPARE(suyo.valor(QStringLiteral("ficgen_profesional")).toInt(), agenda_prueba::codigoDemo());
  const qint64 deElla = suyo.valor(QStringLiteral("ficgen_id")).toLongLong();
  QStringList nuevos = a.en(QStringLiteral("respaldos"));
  for (const QString& n : suyos) nuevos.removeAll(n);
  QVERIFY(!nuevos.isEmpty());
  for (const QString& n : nuevos)
    QVERIFY2(n.endsWith(QStringLiteral("_u%1_f%2_h%3.pdf").arg(secretaria, hoy()).arg(deElla)),
             qPrintable(n));

  // Both backups are listed for her; the doctor's is downloaded whole.
  dialogos.limpia();
  QTemporaryDir descargas;
  auto* d = plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>();
  QCOMPARE(d->CBrespaldos->count(), 2);
  d->carpetaDescargas = descargas.path();
  QVERIFY(d->CBrespaldos->seleccionaCodigo(delMedico));
  d->BOdescargar_Click();
  QCOMPARE(QDir(descargas.path()).entryList(QDir::Files, QDir::Name), suyos);
  QCOMPARE(dialogos.textos().size(), 1);
  d->BOsalir_Click();

  // And deleted: its files and its mark; hers stays.
  dialogos.limpia();
  d = plat::Ventanas::de<tv::FRdescargaFichasRespaldadas>();
  QVERIFY(d->CBrespaldos->seleccionaCodigo(delMedico));
  d->BOeliminar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Fin de proceso.")});
  QCOMPARE(a.en(QStringLiteral("respaldos")), nuevos);
  QCOMPARE(
      base.valor(QStringLiteral("SELECT ficgen_borrado FROM fichas_generadas WHERE ficgen_id = ?"),
                 {delMedico})
          .toInt(),
      1);
  QCOMPARE(d->CBrespaldos->count(), 1);
  QCOMPARE(d->CBrespaldos->codigo(0).toLongLong(), deElla);
}

QTEST_MAIN(TstRespaldos)
#include "tst_respaldos.moc"
