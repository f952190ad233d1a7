/*
 * Shows the contest's rules in a fixed-pitch list and prints them. AbreBasesConcurso builds the
 * window over the link it is given, which the window owns as principal_, marks it to delete itself
 * on close and calls Form_Load. Form_Load sizes, centres and titles the window and shows it, and
 * only then fills the list through GeneraFicheroBasesConcurso. Printing reads the lines back from
 * the list, so it prints just what is shown. Closing runs Form_Unload, which brings the main
 * window back.
 */
#include "rules/bases_concurso.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "common/controles_ventana.h"
#include "common/ventanas.h"
#include "plataforma/mensajes.h"
#include "rules/bases_concurso_proceso.h"
#include "rules/bases_concurso_texto.h"
#include "ui_bases_concurso.h"

namespace rules {
BasesConcurso::BasesConcurso(std::unique_ptr<EnlaceBasesConcurso> principal, QWidget* padre)
    : QWidget(padre), principal_(std::move(principal)), ui_(std::make_unique<Ui::BasesConcurso>()) {
  ui_->setupUi(this);
  ui_->ListaBasesConcurso->setFont(FuenteFija());
  // Wide enough for a whole QSO line.
  QFontMetrics medidas(ui_->ListaBasesConcurso->font());
  // Measured with '0', the digit the column rows print, two characters beyond kAnchoLineaQso, plus
  // the width of the vertical scroll bar.
  ui_->ListaBasesConcurso->setMinimumWidth(medidas.horizontalAdvance(QString(kAnchoLineaQso + 2, QChar('0'))) +
                                           ui_->ListaBasesConcurso->verticalScrollBar()->sizeHint().width());
  ui_->ListaBasesConcurso->setMinimumHeight(medidas.lineSpacing() * 30);
  connect(ui_->Cruzar, &QPushButton::clicked, this, &BasesConcurso::Cruzar_Click);
  connect(ui_->FinClientes, &QPushButton::clicked, this, &BasesConcurso::FinClientes_Click);
}

BasesConcurso::~BasesConcurso() = default;

void BasesConcurso::Form_Load() {
  resize(sizeHint());
  ::CentraFormulario(this);
  ui_->LBases->setText(ui_->LBases->text() + " " + Q(principal_->NombreConcurso()) + " EDICIÓN " +
                       Q(principal_->EdicionConcurso()));
  show();
  GeneraBasesConcurso();
}

void BasesConcurso::GeneraBasesConcurso() {
  ui_->ListaBasesConcurso->clear();
  ResultadoBases resultado = GeneraFicheroBasesConcurso(*principal_);
  // On a failure the message is shown and the list stays empty, so printing then has no lines to
  // print.
  if (!resultado.error.empty()) {
    plataforma::MsgBox(resultado.error, "BASES CONCURSO", plataforma::Icono::Error);
    return;
  }
  for (const std::string& linea : resultado.lineas) ui_->ListaBasesConcurso->addItem(Q(linea));
}

std::vector<std::string> BasesConcurso::Lineas() const {
  std::vector<std::string> lineas;
  for (int i = 0; i < ui_->ListaBasesConcurso->count(); ++i)
    lineas.push_back(ui_->ListaBasesConcurso->item(i)->text().toStdString());
  return lineas;
}

void BasesConcurso::Cruzar_Click() {
  // The text is prose but for its sample lines, whose columns are what
  // they show.
  std::vector<LineaImpresa> lineas;
  // Lineas() returns a temporary vector that the range-for keeps alive, so each line can be moved
  // from.
  for (std::string& linea : Lineas()) {
    const FormaLinea forma = EsLineaDeColumnas(linea) ? FormaLinea::Columnas : FormaLinea::Prosa;
    lineas.push_back({std::move(linea), forma});
  }
  ::ImprimeLista(principal_->Impresora(), lineas, "BASES CONCURSO");
}

void BasesConcurso::FinClientes_Click() { close(); }

void BasesConcurso::closeEvent(QCloseEvent* evento) {
  Form_Unload();
  evento->accept();
}

void BasesConcurso::Form_Unload() {
  // Guards against running twice, so the main window is shown again only once, however the window
  // gets closed.
  if (descargada_) return;
  descargada_ = true;
  principal_->MuestraVentanaPrincipal();
}

BasesConcurso* AbreBasesConcurso(std::unique_ptr<EnlaceBasesConcurso> principal) {
  auto* ventana = new BasesConcurso(std::move(principal));
  // The window deletes itself when closed, so the returned pointer is not to be kept past that.
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->Form_Load();
  return ventana;
}

}  // namespace rules
