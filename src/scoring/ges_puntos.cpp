/*
 * The cross-check window loads the edition's listings into its list boxes and keeps the annulment
 * option boxes consistent with one another, discarding earlier cross-check results when they
 * change. Its buttons start the cross-check, scoring and rankings runs. It acts as the
 * ProgresoEtapa of those runs, passing step text, progress and messages to a PanelProgreso, and
 * keeps its buttons and lists disabled while a run yields. A crossed log's lines arrive through
 * the run's callback and are put in the viewer only on the panel's next repaint. AbreGesPuntos
 * creates the window, which deletes itself on close after showing the mail window again.
 */
#include "scoring/ges_puntos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <exception>
#include <span>
#include <vector>

#include "common/controles_ventana.h"
#include "common/panel_progreso.h"
#include "common/ventanas.h"
#include "common/vista_edicion.h"
#include "database/estado.h"
#include "plataforma/mensajes.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"
#include "scoring/calculo_puntuaciones.h"
#include "scoring/cruce_listas.h"
#include "scoring/opciones_anulacion.h"
#include "ui_ges_puntos.h"

namespace scoring {

namespace {

// The caption of a shown file: the name up to, not including, its
// extension; the whole name when it has none.
std::string HastaExtension(const std::string& nombre, const std::string& donde, std::string_view extension) {
  // The extension is searched in `donde` and its position cuts `nombre`, so an upper-cased copy
  // can be searched while the original is returned: "qq1abc.log" searched as "QQ1ABC.LOG" with
  // ".LOG" gives "qq1abc". The first occurrence counts, so "A.LOG.LOG" gives "A".
  const std::size_t p = donde.find(extension);
  return p == std::string::npos ? nombre : nombre.substr(0, p);
}

}  // namespace

// Without given actions the default ones are built on the link itself, so `correo_` must already
// hold the link when `acciones_` is initialized, which requires `correo_` to be declared first in
// the class.
GesPuntos::GesPuntos(std::unique_ptr<EnlaceGesPuntos> correo, std::unique_ptr<AccionesPuntuacion> acciones,
                     QWidget* padre)
    : QWidget(padre),
      correo_(std::move(correo)),
      acciones_(acciones ? std::move(acciones) : std::make_unique<AccionesCalculoPuntuaciones>(*correo_)),
      ui_(std::make_unique<Ui::GesPuntos>()),
      edicion_(correo_->CarpetaConcurso(), {}) {
  ui_->setupUi(this);
  ui_->FicheroCabrillo->setFont(FuenteFija());
  ui_->AnularPorModoDistinto->setVisible(false);
  // Digits only, also when text is pasted.
  ui_->NumeroListas->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), ui_->NumeroListas));

  MideTextosUnaVez(this);
  // The panel writes its step text to the `LProceso` label and its progress to the `Proceso` bar.
  progreso_ = std::make_unique<PanelProgreso>(ui_->LProceso, ui_->Proceso, false);
  // Each repaint first puts any pending crossed log into the viewer; this is where the lines
  // gathered by the cross-check callback become visible.
  progreso_->AntesDeRepintar([this] { MuestraCruzada(); });
  // When the edition rereads or discards a listing, only the matching list box and its count are
  // refreshed.
  edicion_.AlCambiar = [this](ListaEdicion lista) { MuestraLista(lista); };

  connect(ui_->Cruzar, &QPushButton::clicked, this, &GesPuntos::Cruzar_Click);
  connect(ui_->Calcular, &QPushButton::clicked, this, &GesPuntos::Calcular_Click);
  connect(ui_->Clasificaciones, &QPushButton::clicked, this, &GesPuntos::Clasificaciones_Click);
  connect(ui_->FinClientes, &QPushButton::clicked, this, &GesPuntos::FinClientes_Click);
  connect(ui_->Imprimir, &QPushButton::clicked, this, &GesPuntos::Imprimir_Click);
  for (QListWidget* visor : {ui_->ListasValidas, ui_->ListasCruzadas, ui_->ListasQsoAnulados, ui_->ListasPuntuaciones})
    connect(visor, &QListWidget::itemSelectionChanged, this, [this, visor] { MuestraFichero(visor); });
  // The lists for reading only keep no selection.
  for (QListWidget* lectura :
       {ui_->ListasDeControl, ui_->ListasNoEnviadasPorIndicativo, ui_->ListasNoEnviadasPorNumero})
    connect(lectura, &QListWidget::itemClicked, lectura, [lectura] { lectura->clearSelection(); });
  // `casillas_` follows the order of `kColumnasAnulacion`, so Opciones and CargaOpcionesAnulacion
  // can move values between boxes and option fields by the same index.
  for (std::size_t i = 0; i < kColumnasAnulacion.size(); ++i) casillas_[i] = Casilla(kColumnasAnulacion[i].first);
  ConectaOpciones();

  // Filtering the window and every child that exists now lets F2 to F4 work from any control;
  // children created later are not filtered.
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

GesPuntos::~GesPuntos() = default;

// ------------------------------------------------------------- loading

void GesPuntos::Form_Load() {
  // As large as its controls ask, within the screen's free area.
  QSize tamano = sizeHint();
  if (QScreen* pantalla = screen()) tamano = tamano.boundedTo(pantalla->availableGeometry().size());
  resize(tamano);
  ::CentraFormulario(this);
  // While this flag is set, the boxes' setChecked calls made during loading do not discard the
  // results just read (see Opcion_Click).
  CargandoOpciones = true;
  for (ListaEdicion lista :
       {ListaEdicion::Validas, ListaEdicion::Cruzadas, ListaEdicion::QsoAnulados, ListaEdicion::Puntuaciones,
        ListaEdicion::NoEnviadasPorIndicativo, ListaEdicion::NoEnviadasPorNumero, ListaEdicion::DeControl})
    edicion_.Lee(lista);
  CargaOpcionesAnulacion();
  CargandoOpciones = false;
  // Logs taken in since the last cross-check make the listings just read stale, so the results are
  // discarded after reading.
  if (correo_->HayListasNuevas()) edicion_.DescartaResultadosCruce();
  show();
}

void GesPuntos::CargaOpcionesAnulacion() {
  OpcionesAnulacion guardadas;
  scoring::CargaOpcionesAnulacion(correo_->BaseConcursos(), correo_->NumeroConcurso(), guardadas);
  for (std::size_t i = 0; i < kColumnasAnulacion.size(); ++i)
    casillas_[i]->setChecked(guardadas.*kColumnasAnulacion[i].second);
  ui_->NumeroListas->setText(Q(guardadas.NumeroListas));
}

OpcionesAnulacion GesPuntos::Opciones() const {
  OpcionesAnulacion o;
  for (std::size_t i = 0; i < kColumnasAnulacion.size(); ++i) o.*kColumnasAnulacion[i].second = casillas_[i]->isChecked();
  o.NumeroListas = ui_->NumeroListas->text().toStdString();
  return o;
}

// Linear search by object name, ignoring letter case; nullptr when no box has the name.
QCheckBox* GesPuntos::Casilla(std::string_view nombre) const {
  for (QCheckBox* casilla : findChildren<QCheckBox*>())
    if (plataforma::IgualesSinCaso(casilla->objectName().toStdString(), nombre)) return casilla;
  return nullptr;
}

// ------------------------------------------------------------- options

void GesPuntos::ConectaOpciones() {
  for (const auto& columna : kColumnasAnulacion) {
    QCheckBox* casilla = Casilla(columna.first);
    // setChecked calls inside Opcion_Click fire `toggled` again and so cascade through the same
    // rules; Qt emits `toggled` only when the state changes, which ends the cascade.
    connect(casilla, &QCheckBox::toggled, this, [this, casilla](bool valor) { Opcion_Click(casilla, valor); });
  }
}

void GesPuntos::Opcion_Click(QCheckBox* casilla, bool valor) {
  Ui::GesPuntos& u = *ui_;
  const bool propia_de_carga = casilla == u.AnularQSO || casilla == u.AnularQSOSiNoEstaEN;
  // While loading, these two do nothing at all.
  if (CargandoOpciones && propia_de_carga) return;
  if (!CargandoOpciones) edicion_.DescartaResultadosCruce();

  // The four count boxes exclude each other: checking one unchecks the rest. Unchecking one leaves
  // none checked.
  QCheckBox* const cuentas[] = {u.AnularDos, u.AnularCinco, u.AnularDiez, u.AnularQuince};
  if (std::find(std::begin(cuentas), std::end(cuentas), casilla) != std::end(cuentas)) {
    if (valor)
      for (QCheckBox* otra : cuentas)
        if (otra != casilla) otra->setChecked(false);
  } else if (casilla == u.AnularPorBandaDistinta) {
    // Band and controls go together. Unchecking band also unchecks RST, which cannot stay on
    // without band (see below).
    if (valor) {
      u.AnularPorControlesDistintos->setChecked(true);
    } else {
      u.AnularPorControlesDistintos->setChecked(false);
      u.AnularPorRstDistinto->setChecked(false);
    }
  } else if (casilla == u.AnularPorControlesDistintos) {
    // Unchecking controls unchecks band, which in turn unchecks RST. Checking controls checks
    // band, which checks controls again with no change.
    u.AnularPorBandaDistinta->setChecked(valor);
  } else if (casilla == u.AnularPorRstDistinto) {
    // RST needs band: checking RST checks band, and band then checks controls.
    if (valor && !u.AnularPorBandaDistinta->isChecked()) u.AnularPorBandaDistinta->setChecked(true);
  } else if (casilla == u.AnularQSO) {
    // The two "annul QSO" boxes exclude each other. Only the "if not in" box uses the number of
    // logs, so the other clears and disables it. Unchecking either changes nothing, so both may be
    // off.
    if (valor) {
      u.AnularQSOSiNoEstaEN->setChecked(false);
      u.NumeroListas->clear();
      u.NumeroListas->setEnabled(false);
    }
  } else if (casilla == u.AnularQSOSiNoEstaEN) {
    if (valor) {
      u.AnularQSO->setChecked(false);
      u.NumeroListas->setEnabled(true);
      u.NumeroListas->setFocus();
    }
  }
}

// ------------------------------------------------------------- buttons

bool GesPuntos::FaltaNumeroListas() {
  // The number is missing only when "if not in" is checked and the field is empty. Then an error
  // is shown, focus goes to the field, and the caller stops.
  if (!ui_->AnularQSOSiNoEstaEN->isChecked() || !ui_->NumeroListas->text().isEmpty()) return false;
  plataforma::MsgBox("Falta el número de listas", "ERROR EN NÚMERO DE LISTAS", plataforma::Icono::Error);
  ui_->NumeroListas->setFocus();
  return true;
}

void GesPuntos::Cruzar_Click() {
  if (FaltaNumeroListas()) return;
  if (ui_->ListasValidas->count() == 0) {
    plataforma::MsgBox("No hay LISTAS VÁLIDAS", "ERROR", plataforma::Icono::Error);
    return;
  }
  // Disabled before the run so options and lists cannot change while it yields to the event loop.
  DeshabilitaControles();
  ui_->FicheroCabrillo->clear();
  ConcursoCruce concurso;
  concurso.Base = &correo_->BaseConcursos();
  concurso.NumeroOrden = correo_->NumeroConcurso();
  concurso.Paises = correo_->Paises();
  bool hecho = false;
  // Progress is measured over the listing of valid logs, which the run walks.
  progreso_->Empieza(edicion_.Lista(ListaEdicion::Validas));
  try {
    // The run crosses under the options the boxes show now: their frames
    // stay disabled until it ends. Each crossed log's lines are shown in the
    // viewer when the window is next repainted (and when the run ends).
    CruzaListas(
        edicion_, *this, concurso, Opciones(), MetodoCruce::Indexado,
        [this](const std::string&, const std::vector<std::string>& lineas) {
          // Into the texts kept from the logs before, which only grow.
          if (cruzada_.size() < lineas.size()) cruzada_.resize(lineas.size());
          // Assigning into the kept strings reuses their storage. `lineas_cruzada_` says how many
          // of them belong to the current log; longer texts left from earlier logs lie beyond it
          // and are not shown. A repaint is requested only when none is already pending.
          for (std::size_t i = 0; i < lineas.size(); ++i) cruzada_[i].assign(lineas[i]);
          lineas_cruzada_ = lineas.size();
          if (!cruzada_pendiente_) ui_->FicheroCabrillo->viewport()->update();
          cruzada_pendiente_ = true;
        });
    progreso_->Termina();
    hecho = true;
  } catch (const std::exception& error) {
    progreso_->Abandona();
    // After an abandoned run the label is reset to its plain text.
    ui_->LProceso->setText(QStringLiteral("Procesando"));
    plataforma::MsgBox(std::string("No se ha podido completar el cruce de listas: ") + error.what(), "ERROR",
                       plataforma::Icono::Error);
  }
  // The new-logs flag is cleared only after a complete run, so a failed one leaves the results to
  // be discarded again on the next opening.
  if (hecho) correo_->PonHayListasNuevas(false);
  HabilitaControles();
}

void GesPuntos::Calcular_Click() {
  if (ui_->ListasCruzadas->count() == 0) {
    plataforma::MsgBox("No se han cruzado las listas de los concursantes", "ERROR", plataforma::Icono::Error);
    return;
  }
  // Earlier scores are discarded before the run, also when it then fails.
  edicion_.DescartaPuntuaciones();
  DeshabilitaControles();
  progreso_->Empieza(edicion_.Lista(ListaEdicion::Cruzadas));
  try {
    acciones_->CalculaPuntuaciones(edicion_, *this);
    progreso_->Termina();
  } catch (const std::exception& error) {
    progreso_->Abandona();
    plataforma::MsgBox(std::string("No se ha podido completar el cálculo de puntos: ") + error.what(), "ERROR",
                       plataforma::Icono::Error);
  }
  HabilitaControles();
}

void GesPuntos::Clasificaciones_Click() {
  if (ui_->ListasPuntuaciones->count() == 0) {
    plataforma::MsgBox("No se ha calculado las puntuaciones de los concursantes", "ERROR", plataforma::Icono::Error);
    return;
  }
  hide();
  // The window deletes itself on close, so the callback checks that it still exists before showing
  // it again.
  QPointer<GesPuntos> yo(this);
  acciones_->AbreClasificaciones([yo] {
    if (yo) yo->show();
  });
}

void GesPuntos::FinClientes_Click() {
  // The options are saved before the check, so they are stored even when a missing number keeps
  // the window open.
  GuardaOpcionesAnulacion(correo_->BaseConcursos(), correo_->NumeroConcurso(), Opciones());
  if (FaltaNumeroListas()) return;
  close();
}

void GesPuntos::Imprimir_Click() {
  ::ImprimeLista(correo_->Impresora(), *ui_->FicheroCabrillo, ui_->Lista->title().toStdString());
}

void GesPuntos::DeshabilitaControles() { PonControlesDeEjecucion(false); }
void GesPuntos::HabilitaControles() { PonControlesDeEjecucion(true); }

void GesPuntos::PonControlesDeEjecucion(bool habilitados) {
  // While `ejecutando_` is set, closeEvent refuses to close the window.
  ejecutando_ = !habilitados;
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Cruzar, ui_->Calcular, ui_->Clasificaciones, ui_->FinClientes,
                                                    ui_->SSFrame2, ui_->SSFrame3, ui_->SSFrame4,
                                                    // What the run walks or writes, kept still while it yields.
                                                    ui_->SSFrame5, ui_->ListasValidas, ui_->ListasCruzadas,
                                                    ui_->ListasQsoAnulados, ui_->ListasPuntuaciones})
    w->setEnabled(habilitados);
}

// ------------------------------------------------------------- viewers

void GesPuntos::MuestraFichero(QListWidget* lista) {
  const QList<QListWidgetItem*> elegidos = lista->selectedItems();
  if (elegidos.isEmpty()) return;
  // Only the first selected item is shown.
  const std::string nombre = elegidos.front()->text().toStdString();
  const std::string mayusculas = plataforma::Mayusculas(nombre);
  Ui::GesPuntos& u = *ui_;
  std::string titulo, carpeta;
  if (lista == u.ListasValidas) {
    titulo = "Lista VÁLIDA de " + HastaExtension(mayusculas, mayusculas, ".LOG");
    carpeta = "ListasValidas";
  } else if (lista == u.ListasCruzadas) {
    titulo = "Lista CRUZADA de " + HastaExtension(mayusculas, mayusculas, ".LOG");
    carpeta = "ListasCruzadas";
  } else if (lista == u.ListasQsoAnulados) {
    titulo = "Lista de QSO ANULADOS de " + HastaExtension(nombre, nombre, ".NUL");
    carpeta = "ListasQsoAnulados";
  } else {
    // Score captions are searched in the upper-cased name but cut from the name as listed.
    titulo = "PUNTOS de " + HastaExtension(nombre, mayusculas, ".PTS");
    carpeta = "ListasPuntuaciones";
  }
  for (QListWidget* otra : {u.ListasValidas, u.ListasCruzadas, u.ListasQsoAnulados, u.ListasPuntuaciones})
    if (otra != lista) {
      // Signals are blocked so that clearing the other boxes does not re-enter this method; only
      // one file list keeps a selection.
      const QSignalBlocker bloqueo(otra);
      otra->clearSelection();
    }
  u.FicheroCabrillo->clear();
  u.Lista->setTitle(Q(titulo));
  std::vector<std::string> lineas;
  // The file is read from the contest folder, the listing's subfolder and the name as NombreSeguro
  // gives it.
  const std::string ruta = plataforma::ResuelveRuta(
      plataforma::UneRuta(plataforma::UneRuta(correo_->CarpetaConcurso(), carpeta), plataforma::NombreSeguro(nombre)));
  plataforma::LeerLineas(ruta, lineas);  // a file gone meanwhile shows empty
  LlenaLista(u.FicheroCabrillo, lineas);
}

void GesPuntos::MuestraCruzada() {
  if (!cruzada_pendiente_) return;
  cruzada_pendiente_ = false;
  // Only the first `lineas_cruzada_` kept texts are shown, the lines of the last crossed log.
  LlenaLista(ui_->FicheroCabrillo, std::span<const std::string>(cruzada_.data(), lineas_cruzada_));
}

// ------------------------------------------------------------- the edition

void GesPuntos::MuestraLista(ListaEdicion lista) {
  Ui::GesPuntos& u = *ui_;
  // The list boxes of the window and their count labels.
  const struct {
    ListaEdicion lista;
    QListWidget* caja;
    QLabel* cuenta;
  } controles[] = {
      {ListaEdicion::Validas, u.ListasValidas, u.LValidas},
      {ListaEdicion::Cruzadas, u.ListasCruzadas, u.LCruzadas},
      {ListaEdicion::QsoAnulados, u.ListasQsoAnulados, u.LAnulados},
      {ListaEdicion::Puntuaciones, u.ListasPuntuaciones, u.LPuntuaciones},
      {ListaEdicion::NoEnviadasPorIndicativo, u.ListasNoEnviadasPorIndicativo, u.Label6},
      {ListaEdicion::NoEnviadasPorNumero, u.ListasNoEnviadasPorNumero, nullptr},
      {ListaEdicion::DeControl, u.ListasDeControl, u.LDeControl},
  };
  for (const auto& c : controles) {
    // Only the entry of the changed listing is refreshed; `NoEnviadasPorNumero` has no count
    // label.
    if (c.lista != lista) continue;
    // Discarded results show no count; "NO ENVIADAS" for the stations
    // without log.
    MuestraListaEdicion(edicion_, lista, c.caja, c.cuenta,
                        c.cuenta == u.Label6 ? QStringLiteral("NO ENVIADAS") : QString());
    return;
  }
}

// ------------------------------------------------------------- ProgresoEtapa

void GesPuntos::Paso(const std::string& texto) { progreso_->PonTexto(texto); }

// The runs report a percentage, which the panel shows on its bar.
void GesPuntos::Porcentaje(int porcentaje) { progreso_->PonProgreso(porcentaje); }

void GesPuntos::Fallo(const std::string& texto, const std::string& titulo) {
  // The panel is brought up to date first, so the message appears over current progress.
  progreso_->PonAlDia();
  plataforma::MsgBox(texto, titulo, plataforma::Icono::Error);
}

bool GesPuntos::Pregunta(const std::string& texto, const std::string& titulo) {
  progreso_->PonAlDia();
  return plataforma::MsgBox(texto, titulo, plataforma::Icono::Pregunta, plataforma::Botones::SiNo) ==
         plataforma::Respuesta::Si;
}

// The run calls this once per step; the panel lets the event loop run, which is why the run's
// controls are disabled meanwhile.
void GesPuntos::Cede() { progreso_->Cede(); }


// ------------------------------------------------------------- keys, closing

bool GesPuntos::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Every filtered control's key presses pass here first. A key that pressed a button ends
    // there.
    if (Form_KeyDown(tecla->key(), tecla->modifiers())) return true;
    if (objeto == ui_->NumeroListas) {
      // Digits and Backspace; any other character beeps and is dropped.
      const QString texto = tecla->text();
      // Only a single printable non-digit is refused. Backspace, arrows and other non-printing
      // keys pass through to the field, whose validator also limits it to two digits.
      if (tecla->key() != Qt::Key_Backspace && texto.size() == 1 && texto[0].isPrint() && !texto[0].isDigit()) {
        QApplication::beep();
        return true;
      }
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

bool GesPuntos::Form_KeyDown(int tecla, Qt::KeyboardModifiers modificadores) {
  // F2 crosses, F3 scores, F4 opens the rankings.
  return PulsaBotonDeTecla(
      tecla, modificadores,
      {{Qt::Key_F2, ui_->Cruzar}, {Qt::Key_F3, ui_->Calcular}, {Qt::Key_F4, ui_->Clasificaciones}});
}

void GesPuntos::closeEvent(QCloseEvent* evento) {
  // A run in progress keeps its window.
  if (ejecutando_) {
    evento->ignore();
    return;
  }
  Form_Unload();
  evento->accept();
}

void GesPuntos::Form_Unload() {
  // The mail window is shown again only once, however often the window is unloaded.
  if (descargada_) return;
  descargada_ = true;
  correo_->MuestraVentanaCorreo();
}

GesPuntos* AbreGesPuntos(std::unique_ptr<EnlaceGesPuntos> correo, std::unique_ptr<AccionesPuntuacion> acciones) {
  // The window has no parent and deletes itself on close, so the returned pointer is valid only
  // until then. Form_Load sizes, fills and shows it.
  auto* ventana = new GesPuntos(std::move(correo), std::move(acciones));
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->Form_Load();
  return ventana;
}

}  // namespace scoring
