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

namespace tv {

// The upper part of the patient's record: the R.U.T. and the patient's name, contact,
// identification, centre, photo, allergies, GES problems and antecedents, with the record's
// buttons and the session's user. It only lays its controls out; the record window drives them.
class PanelPaciente : public QWidget {
 public:
  explicit PanelPaciente(QWidget* parent = nullptr);

  CONTROL(QGroupBox, FrameRUT);
  CONTROL(QLineEdit, TXrut);
  CONTROL(QLabel, LBsinPuntos);
  CONTROLES(QPushButton, BOaceptar, BObuscar, BOsinRUT);
  CONTROL(QLabel, LBzoom);
  CONTROL(QComboBox, CBzoom);
  CONTROL(QPushButton, BOestablecerZoom);
  CONTROL(QGroupBox, FrameNombre);
  CONTROL(QLineEdit, TXnombre);
  CONTROL(QGroupBox, FrameContacto);
  CONTROLES(QLineEdit, TXemail, TXtelefono1, TXtelefono2);
  CONTROL(QGroupBox, FrameGrupoSanguineo);
  CONTROL(QComboBox, COtiposDeSangre);
  CONTROL(QGroupBox, FrameBotones);
  CONTROLES(QPushButton, BOgrabar, BOcancelar, BOeliminar, BOimprimir, BOalias, BOfotoPerfil,
            BOpaint, BOsalir);
  CONTROL(QGroupBox, FrameUsuario);
  CONTROLES(QLabel, LBlogin, LBrol, LBnombreUsuario, LBcodigoUsuario);
  CONTROL(QGroupBox, FrameIdentificacion);
  CONTROL(QDateEdit, TXfecnac);
  CONTROL(QLabel, LBedad1);
  CONTROLES(plat::ComboCodigo, COsexo, COeCivil);
  CONTROLES(QLineEdit, TXdireccion, TXcomuna);
  CONTROLES(plat::ComboCodigo, COregiones, COprevisiones);
  CONTROL(QLineEdit, TXocupacion);
  CONTROL(QDateEdit, TXfecIng);
  CONTROLES(QLabel, LBidSistema, LBlogin_paciente);
  CONTROL(QLineEdit, TXfichaRDA);
  CONTROL(QGroupBox, FrameHistoria);
  CONTROL(QLineEdit, TXfichaHistorica);
  CONTROL(QGroupBox, Frame6);
  CONTROLES(QLabel, LBcentroActual, LBcentroActualC);
  CONTROL(QGroupBox, FrameRDA);
  CONTROL(QLabel, LBrda);
  CONTROL(QGroupBox, FrameFoto);
  CONTROLES(QLabel, ImagenActual, LBnombreImagen);
  CONTROL(QGroupBox, Frame8);
  CONTROL(QLineEdit, TXnombreSocial);
  CONTROL(QGroupBox, FrameAlergias);
  CONTROL(plat::FlexGrid, FGHalergias);
  CONTROL(QPushButton, BOagregarAlergia);
  CONTROL(QGroupBox, FrameGES);
  CONTROL(plat::FlexGrid, FGHges);
  CONTROLES(QPushButton, BOagregarGES, BOconstanciaGES);
  CONTROL(QGroupBox, FrameOtros);
  CONTROL(QPlainTextEdit, TXantecedentes);
  CONTROLES(plat::ComboCodigo, COtabaco, COoh);
  CONTROL(QGroupBox, FrameObstetricos);
  CONTROLES(QLineEdit, TXgestaciones, TXpartos, TXabortos);
  CONTROL(QLabel, TXformulario);  // how the window was opened
};

}  // namespace tv
