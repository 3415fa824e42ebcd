#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVector>
#include <QWidget>
#include <optional>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"

namespace tv {

class FRfichaMedica2024;

// One item of an issued document, as it is stored and logged.
struct ItemDocumentoSET {
  QString nombre;
  QString aclaracion;
  QString glosa;
  QString accion;  // the record-log action written after it
};

// The record's tab "Emisión de documentos": the set of documents of one consultation (exam,
// ECG, hospitalisation and imaging orders, prescription, control citation, surgery budget and
// detail) composed from the professional's SET lists, issued to the printable sheet, and the
// history of the patient's issued documents. The record window owns it and reads the record's
// fields through it; other windows reach it through the record window's public procedures.
class PanelDocumentos : public QWidget {
 public:
  explicit PanelDocumentos(FRfichaMedica2024& ficha, QWidget* parent = nullptr);

  // The record window's public SET procedures, in their order.
  void AjustaImpresion();
  void ArmaGrillaExaSET();
  void ArmaGrillaEvalSET();
  void ArmaGrillaCirugiaSET();
  void LlenaGrillaExaSET();
  void LlenaCirugias();
  void LlenaClinicas();
  void LlenaMedicamentos();
  void Llenaposologia();
  void LlenaPlazo();
  void LlenaGrillaCirugiaSET();
  void LlenaGrillaEvalSET();
  void AjustaPlantillas() {}

  // A set begins (refused while the patient has no stored consultation) and is cleared.
  void IniciaNuevoSET();
  void LimpiaSET();
  // With the print default "Nuevo Set sin presionar Botón" set to "SI", a set starts by itself
  // (dated by the consultation shown) whenever the record has a stored consultation and no set
  // is in progress.
  void IniciaSETAutomatico();
  // While one lives, the user's SET parameters are read at most once: within a single user
  // action (loading a patient, "Grabar") nothing can change them between two readings.
  // The statement that reads the user's sheet parameters, for reading it ahead.
  static plat::Sentencia LecturaDeParametros();
  class UnaLecturaDeParametros {
   public:
    explicit UnaLecturaDeParametros(PanelDocumentos* p) : p_(p) { ++p_->recordando_; }
    ~UnaLecturaDeParametros() {
      if (--p_->recordando_ == 0) p_->recordados_.reset();
    }
    UnaLecturaDeParametros(const UnaLecturaDeParametros&) = delete;
    UnaLecturaDeParametros& operator=(const UnaLecturaDeParametros&) = delete;

   private:
    PanelDocumentos* p_;
  };
  // A set is in progress exactly while "Consulta" is disabled.
  bool SETenCurso() const { return !BOnuevoSET->isEnabled(); }

  // The record window's states: empty, cleared for another patient.
  void IniciaDocumentos();
  void LimpiaDocumentos();

  // Event handlers.
  void BOnuevoSET_Click();
  void BOnuevoSEThoy_Click();
  void BOparamSET_Click();
  void BOimprimirSET_Click(int indice);
  void CBcirugiaSET_Click();
  void FGexaSET_Click();
  void FGevalSET_Click();
  void FGcirugiaSET_Click();
  void FGccSET_Click();
  void FGcuentaSET_Click();
  void CHcontrolSET_Click();
  void CHecgSET_Click();
  // Enter or the loss of focus in the cell editor: the text into the cell being edited.
  void EditaCeldaSET();

  // Storing: the items of one kind of the current set (as the grid and controls stand), in one
  // transaction, each with its record-log row, as items of the issue numbered emision (0: of
  // none) whose text was texto. False when nothing was kept.
  bool GrabaDocumentoSET(const QString& tipo, plat::FlexGrid* grilla, int emision = 0,
                         const QString& texto = {});
  // The kinds the document of tab i stores, each with the grid it reads (the budget two).
  QList<QPair<QString, plat::FlexGrid*>> TiposDocumentoSET(int indice) const;
  // Stores the document of tab i as one new issue with its text, in one transaction; with
  // soloSiCambio, not when its newest issue in this consultation holds the same items and
  // text. False when the database refused it.
  bool EmiteDocumentoSET(int indice, const QString& texto, bool soloSiCambio);
  // Whether the newest issue of the document of tab i in this consultation holds what the tab
  // would store now, with that text.
  bool EmitidoSinCambios(int indice, const QString& texto) const;
  // The nine kinds, as the record's save stores them inside its own transaction.
  void GrabaDocumentosDeLaConsulta();
  // What a kind stores from the tab as it stands.
  QVector<ItemDocumentoSET> ItemsDocumentoSET(const QString& tipo, plat::FlexGrid* grilla) const;
  // The text of the document of tab i.
  QString TextoDocumentoSET(int indice) const;
  // The consultation the set's documents belong to: the set's date with the consultation's time.
  QDateTime ClaveDocumentoSET() const;
  // The set's date: kept for its key, and shown in LBfechaSET written in that form.
  void MuestraFechaSET(const QDate& dia, const QString& formato = QStringLiteral("dd-MM-yyyy"));
  // The document's text handed to the printable sheet, then the history reloaded.
  void ImprimeDocumentoSET(const QString& texto, const QString& tipoHoja);

  // History of the patient's issued documents (tab 8).
  void BOhistorial_Click();
  // Choosing a filter entry lists that kind; a double click on a listed document opens it in
  // the viewer.
  void CBhistorialSET_Click();
  void FGhistorialSET_DblClick();
  void LlenaTiposSETPaciente();
  void ArmaGrillaHistorialSET();
  void LlenaHistorialSET();

  // The budget's total as last computed (0 after a reset).
  double CostoTotalCirugia = 0;
  // The cell being edited: its grid's name, row and column (0 when none).
  QString GrillaEdicionSET;
  int FilaEdicionSET = 0;
  qint16 ColumnaEdicionSET = 0;

  CONTROL(QGroupBox, Frame4);  // "Fecha de Consulta:"
  CONTROLES(QLabel, LBfechaSET, LBhoraSet);
  CONTROL(QGroupBox, Frame2);  // "Nuevo Set por Fecha de:"
  CONTROLES(QPushButton, BOnuevoSET, BOnuevoSEThoy, BOparamSET);
  CONTROL(QLabel, LBavisoSET);
  CONTROL(plat::FlexGrid, FGvacia);
  CONTROL(QLineEdit, TXedicion);
  CONTROL(QTabWidget, SSset);
  CONTROL(plat::FlexGrid, FGexaSET);
  CONTROL(QCheckBox, CHecgSET);
  CONTROL(QPlainTextEdit, TXglosaECG);
  CONTROL(QDateEdit, TXfechaCirugiaSET);
  CONTROL(QTimeEdit, TXhoraCirugiaSET);
  CONTROLES(QComboBox, CBcirugiaSET, CBclinicaSET);
  CONTROL(QLineEdit, TXayunoSET);
  CONTROL(QPlainTextEdit, TXindCirSET);
  QVector<QComboBox*> CBmedSET;
  QVector<QComboBox*> CBposologiaSET;
  QVector<QComboBox*> CBplazoSET;
  QVector<QLineEdit*> TXglosaRecetaSET;
  CONTROL(QCheckBox, CHcontrolSET);
  CONTROL(QDateEdit, TXfechaControlSET);
  CONTROL(QPlainTextEdit, TXcontrolSET);
  CONTROLES(plat::FlexGrid, FGccSET, FGcuentaSET);
  CONTROL(QCheckBox, CHbancariosSET);
  CONTROL(plat::FlexGrid, FGevalSET);
  CONTROL(QPlainTextEdit, TXobsEvalSET);
  CONTROL(plat::FlexGrid, FGcirugiaSET);
  CONTROL(QComboBox, CBhistorialSET);
  CONTROL(QPushButton, BOhistorial);
  CONTROL(plat::FlexGrid, FGhistorialSET);
  QVector<QPushButton*> BOimprimirSET;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* construyeExamenes();
  QWidget* construyeEcg();
  QWidget* construyeHospitalizacion();
  QWidget* construyeReceta();
  QWidget* construyeControl();
  QWidget* construyePresupuesto();
  QWidget* construyeEvaluacion();
  QWidget* construyeDetalleCirugia();
  QWidget* construyeHistorial();
  void conecta();
  void FormateaCostosCirugia();
  void MarcaExamenSET(plat::FlexGrid* grilla);
  void AbreEdicionCirugiaSET();
  void AbreEdicionCostoSET();
  void abreEditorSobre(plat::FlexGrid* grilla);
  // The message of a kind whose requirement fails, empty when the document may be issued.
  QString RequisitoDocumentoSET(int indice) const;
  // A prescription line that is issued: medicine, posology and deadline, or a free text.
  bool LineaRecetaCompleta(int linea) const;
  // Fills three-line lists (the empty entry first) or one list from a list of names.
  void llenaLista(const QVector<QComboBox*>& destinos, const QStringList& nombres,
                  bool vacioPrimero);
  // A multi-line box holds its lines apart by "\n"; the documents (and what is stored of them)
  // by CR LF, as the print defaults come.
  static QString lineasDe(const QPlainTextEdit* caja);
  static void ponLineas(QPlainTextEdit* caja, const QString& texto);

  FRfichaMedica2024& ficha_;
  QDate fechaSET_{1900, 1, 1};  // the set's date, as LBfechaSET shows it
  // The user's SET parameters (false: not read, the work is left undone).
  bool leeParametros(plat::Filas& f);
  int recordando_ = 0;
  std::optional<plat::Filas> recordados_;
  bool limpiando_ = false;  // LimpiaSET runs: the print defaults start no set
};

}  // namespace tv
