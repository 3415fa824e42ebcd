#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "comunes/Controles.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/EtiquetaRecortable.h"

namespace tv {

// The patient part of the record: the R.U.T. and the patient's name, contact,
// identification, centre, photo, allergies, GES problems and antecedents, with the record's
// buttons and the session's user. It only lays its controls out; the record window drives them.
class PanelPaciente : public QWidget {
 public:
  explicit PanelPaciente(QWidget* parent = nullptr);

  CONTROLES(QGroupBox, FrameRUT, FrameNombre, FrameContacto, FrameGrupoSanguineo, FrameBotones,
            FrameUsuario, FrameIdentificacion, FrameHistoria, Frame6, FrameRDA, FrameFoto, Frame8,
            FrameAlergias, FrameGES, FrameOtros, FrameObstetricos);
  CONTROLES(QLineEdit, TXrut, TXnombre, TXemail, TXtelefono1, TXtelefono2, TXdireccion, TXcomuna,
            TXocupacion, TXfichaRDA, TXfichaHistorica, TXnombreSocial, TXgestaciones, TXpartos,
            TXabortos);
  CONTROLES(QLabel, LBsinPuntos, LBzoom, LBcodigoUsuario, LBedad1, LBidSistema, LBcentroActualC,
            ImagenActual, LBnombreImagen);
  // Values of any length: they give way instead of widening the window.
  CONTROLES(plat::EtiquetaRecortable, LBlogin, LBrol, LBnombreUsuario, LBlogin_paciente,
            LBcentroActual, LBrda);
  CONTROLES(QPushButton, BOaceptar, BObuscar, BOsinRUT, BOestablecerZoom, BOgrabar, BOcancelar,
            BOeliminar, BOimprimir, BOalias, BOfotoPerfil, BOpaint, BOsalir, BOagregarAlergia,
            BOagregarGES, BOconstanciaGES);
  CONTROL(QComboBox, CBzoom);
  CONTROLES(QDateEdit, TXfecnac, TXfecIng);
  CONTROLES(plat::ComboCodigo, COsexo, COeCivil, COregiones, COprevisiones, COtabaco, COoh);
  // Names only, but read whole as the coded boxes are ("NO INFORMADO" beside the groups).
  CONTROL(plat::ComboCodigo, COtiposDeSangre);
  CONTROLES(plat::FlexGrid, FGHalergias, FGHges);
  CONTROL(QPlainTextEdit, TXantecedentes);
  CONTROL(QLabel, TXformulario);  // how the window was opened

  // The patient's name, contact and blood group, and the session's user: the window lays them
  // out down its left side, above the consultations; the panel itself holds the rest.
  QWidget* const izquierda = new QWidget;
};

}  // namespace tv
