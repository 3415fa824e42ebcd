// The credential store answering late: the login waits a few seconds, then goes on without
// it. The request still running is never destroyed before it ends (its late answer would
// reach an object that is gone and crash the program), and a password it writes late is taken
// back.
#include <QTimer>
#include <QtTest>

#include "platform/seguridad/CredencialesOS.h"

using plat::CredencialesOS;
using Operacion = CredencialesOS::Operacion;

namespace {

struct Registro {
  int vivos = 0;
  int destruidosSinTerminar = 0;
  QList<Operacion> pedidos;
};

// A store that answers after a delay, as a desktop prompt waiting for the user does.
class TrabajoLento : public CredencialesOS::Trabajo {
 public:
  TrabajoLento(Registro& r, int demora, bool ok, QString secreto)
      : r_(r), demora_(demora), ok_(ok), secreto_(std::move(secreto)) {
    ++r_.vivos;
  }
  ~TrabajoLento() override {
    if (!terminado_) ++r_.destruidosSinTerminar;
    --r_.vivos;
  }
  void inicia() override {
    QTimer::singleShot(demora_, this, [this] {
      terminado_ = true;
      emit terminado(ok_, secreto_);
      deleteLater();
    });
  }

 private:
  Registro& r_;
  int demora_;
  bool ok_;
  QString secreto_;
  bool terminado_ = false;
};

}  // namespace

class TstCredenciales : public QObject {
  Q_OBJECT
 private slots:
  void cleanup();
  void almacenLentoORechazado_data();
  void almacenLentoORechazado();
};

void TstCredenciales::cleanup() {
  CredencialesOS::setFabrica({});
  CredencialesOS::setEspera(0);
}

void TstCredenciales::almacenLentoORechazado_data() {
  QTest::addColumn<int>("operacion");
  QTest::addColumn<int>("demora");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<bool>("resultado");
  QTest::addColumn<bool>("seDeshace");
  const int guarda = int(Operacion::Guarda), lee = int(Operacion::Lee);
  QTest::newRow("guarda a tiempo") << guarda << 10 << true << true << false;
  QTest::newRow("guarda rechazada") << guarda << 10 << false << false << false;
  QTest::newRow("guarda tardía") << guarda << 400 << true << false << true;
  QTest::newRow("guarda tardía y rechazada") << guarda << 400 << false << false << false;
  QTest::newRow("lee a tiempo") << lee << 10 << true << true << false;
  QTest::newRow("lee tardía") << lee << 400 << true << false << false;
}

void TstCredenciales::almacenLentoORechazado() {
  QFETCH(int, operacion);
  QFETCH(int, demora);
  QFETCH(bool, ok);
  QFETCH(bool, resultado);
  QFETCH(bool, seDeshace);
  Registro r;
  CredencialesOS::setEspera(100);
  CredencialesOS::setFabrica([&](Operacion op, const QString&, const QString&) {
    r.pedidos << op;
    // What is taken back is answered at once.
    return r.pedidos.size() == 1 ? new TrabajoLento(r, demora, ok, QStringLiteral("clave"))
                                 : new TrabajoLento(r, 0, true, QString());
  });
  const QString k = QStringLiteral("recordar:red demo|medico@demo.cl");
  bool obtenido = false;
  if (Operacion(operacion) == Operacion::Guarda) {
    obtenido = CredencialesOS::guarda(k, QStringLiteral("clave"));
  } else {
    const auto leido = CredencialesOS::lee(k);
    obtenido = leido.has_value();
    if (leido) QCOMPARE(*leido, QStringLiteral("clave"));
  }
  QCOMPARE(obtenido, resultado);
  // The late answer arrives: the request ends by itself, never destroyed before.
  QTRY_COMPARE(r.vivos, 0);
  QCOMPARE(r.destruidosSinTerminar, 0);
  QCOMPARE(r.pedidos.size(), seDeshace ? 2 : 1);
  if (seDeshace) QCOMPARE(r.pedidos.last(), Operacion::Borra);
}

QTEST_MAIN(TstCredenciales)
#include "tst_credenciales.moc"
