#pragma once
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>

#include <functional>

#include "comunes/Controles.h"
#include "documents/HojaBD.h"
#include "platform/windows/Ventana.h"

namespace tv {

// A picture stretched to the size it is given, however large the picture is: the logo's size
// is the layout's, never the picture's.
class ImagenEstirada : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return size(); }
  QSize minimumSizeHint() const override { return {1, 1}; }
};

// A text box without a border that takes one line of the paper: the height of its text and no
// more, like the sheet's labels.
class LineaSinBorde : public QLineEdit {
  Q_OBJECT
 public:
  explicit LineaSinBorde(QWidget* parent = nullptr) : QLineEdit(parent) { setFrame(false); }
  QSize sizeHint() const override { return minimumSizeHint(); }
  QSize minimumSizeHint() const override {
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance(text()) + 8, fm.height() + 1};
  }
};

// Up and down arrows that only report the step; the window decides what a step changes. The box
// shows the size they change, in twips.
class FlechasTwips : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit FlechasTwips(QWidget* parent = nullptr) : QAbstractSpinBox(parent) {
    lineEdit()->setReadOnly(true);
  }
  std::function<void(int)> alPaso;
  void muestra(int twips) { lineEdit()->setText(QString::number(twips)); }
  QString texto() const { return lineEdit()->text(); }
  void stepBy(int pasos) override {
    if (alPaso) alPaso(pasos);
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// "MI Receta": the professional's printable sheet. Opened by the record with a document, it
// shows the patient and the document on the professional's stored layout and prints it; opened
// from the menu, it is where the professional arranges that layout (drag the elements, omit
// some, change the logo) and saves it. Positions and sizes are kept in twips, the sheet's unit.
class FRmiReceta : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRmiReceta(QWidget* parent = nullptr);
  void Form_Load() override;

  // The sheet's paper: 8670 × 12810 twips.
  static QSize TamanoHoja();
  bool modoImpresion() const { return impresion_; }

  void BOimprimir_Click();
  void BOsalir_Click();
  void BOgrabar_Click();
  void BOlogo_Click();
  void BOsinLogo_Click();
  void UpDownAncho_Change(int pasos);
  void UpDownAlto_Change(int pasos);
  // The chooser puts a new picture on the sheet: it is the logo to store at the next save.
  void PoneLogo(const QImage& imagen);

  // The omit rules, also run by their boxes.
  void AplicaOmitirLogo();
  void AplicaOmitirMembrete();
  void AplicaOmitirTitulosPaciente();
  void AplicaOmitirRp();
  void AplicaOmitirFecha();
  void AplicaOmitirFirmante();

  // Place and size of an element in twips within its container, as it will be stored.
  QRect twipsDe(const QWidget* w) const;
  void ponTwips(QWidget* w, const QRect& twips);
  // Dragging: a mouse movement over an element with the buttons held and the pointer's
  // position in pixels within the element.
  void ArrastraControl(QWidget* elemento, Qt::MouseButtons botones, const QPoint& posicion);
  // True when the document's text is longer than its box shows.
  bool CuerpoDesborda() const;
  // The PDF of the last print when no printer took it.
  const QString& ultimoPdf() const { return pdf_; }
  // The controls whose layout is stored, in order, with their kind and value.
  QList<ElementoHoja> LeeElementos() const;
  static ElementoHoja LeeTipoYValorControl(const QWidget* w, const QString& idLogo);

  // The sheet: what is printed.
  CONTROL(QWidget, Hoja);
  CONTROL(ImagenEstirada, ImagenActual);
  CONTROL(QFrame, FrameMembrete);
  CONTROLES(QLabel, LBheader1, LBheader2, LBheader3, LBheader4, LBheader5, LBpacienteNombre);
  CONTROL(LineaSinBorde, LBnombre);
  CONTROLES(QLabel, LBpacienteRut, LBrut, LBpacienteEdad, LBedad, LBpacienteDomicilio, LBdomicilio,
            LBrp);
  CONTROL(QFrame, FrameMedicamentos);
  CONTROL(QPlainTextEdit, LBmedicamentos);
  CONTROL(QLabel, LBfecha);
  CONTROL(QFrame, FrameFirma);
  CONTROLES(QLabel, LBfirma1, LBfirma2);
  // Outside what is printed.
  CONTROL(QPushButton, BOsalir);
  CONTROL(QGroupBox, FrameMandosPrincipales);
  CONTROLES(QCheckBox, CHomitirLogo, CHomitirFirmante, CHomitirRp, CHomitirMembrete, CHomitirFecha,
            CHomitirTitulosPaciente);
  CONTROL(QLabel, Label1);
  CONTROL(QGroupBox, FrameLogo);
  CONTROL(QPushButton, BOlogo);
  CONTROL(QPushButton, BOsinLogo);
  CONTROL(QLabel, Label2);
  CONTROL(FlechasTwips, UpDownAncho);
  CONTROL(QLabel, Label3);
  CONTROL(FlechasTwips, UpDownAlto);
  CONTROL(QLabel, Label4);
  CONTROLES(QLabel, LBidLogo, LBnombreImagen, LBcarga);
  CONTROL(QPushButton, BOgrabar);
  CONTROL(QPushButton, BOimprimir);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construye();
  void construyePanel();
  QList<QWidget*> elementosDeLaHoja() const;
  QList<QWidget*> arrastrables() const;
  void Coloca(QWidget* w);
  void ColocaTodo();
  void AplicaOmisiones(const plat::Filas& r);
  void LlenaMembrete();
  void LlenaDatosPacienteReceta();
  void LlenaFirmante();
  void PreparaVistaImpresion();
  void CargaLogo(qint64 id);
  void MuestraLogo(const QString& archivo);
  void GrabaMiReceta();
  void bordes(bool con);
  void actualizaFlechas();

  bool impresion_ = false;
  QHash<const QWidget*, QRect> twips_;
  QPoint agarre_;  // the grab point, shared by every element
  QImage logo_;
  QPixmap muestraLogo_;        // the picture that marks the logo's place until one is loaded
  bool logoCambiado_ = false;  // a picture chosen since the sheet opened or last saved
  QString pdf_;
};

}  // namespace tv
