/*
 * Helpers shared by the program's windows: checks of typed fields that correct the text in place
 * and warn in a message box, placing and sizing a window against its screen, scaling the controls'
 * fonts and geometry when a window is maximized, and printing lists. RedimensionaControles keeps
 * each control's normal font size and geometry as properties on the control the first time it sees
 * it, so later calls, maximizing or restoring, always start from those values. The list printers
 * all lead to the overload over LineaImpresa, which writes to the chosen printer or, where none is
 * available, to a PDF in the working folder and says where it went.
 */
#include "common/ventanas.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QLayout>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "plataforma/errores.h"
#include "plataforma/impresion.h"
#include "plataforma/lenguaje.h"
#include "plataforma/mensajes.h"
#include "plataforma/texto.h"

using plataforma::Botones;
using plataforma::Icono;

// Empty or all-space text counts as blank, and all-space text is emptied so the caller keeps it as
// empty; any other character, a tab included, counts as content.
bool EsCampoEnBlanco(std::string& texto) {
  if (texto.empty()) return true;
  for (char c : texto)
    if (c != ' ') return false;
  texto.clear();
  return true;
}

// A blank field becomes "0" and passes; a lone minus sign passes as it stands; anything else not
// numeric shows a message box and returns false with the text untouched.
bool VerificaFormatoNumerico(std::string& texto) {
  if (EsCampoEnBlanco(texto)) {
    texto.assign(1, '0');
    return true;
  }
  if (texto == "-") return true;
  if (plataforma::EsNumerico(texto)) return true;
  plataforma::MsgBox(".- ERROR en FORMATO NUMERICO", "VERIFICAR NUMERO ", Icono::Pregunta, Botones::Aceptar);
  return false;
}

void AvisaDatoEnBlanco(const std::string& titulo) {
  QApplication::beep();
  plataforma::MsgBox("Este dato no se puede dejar en blanco", titulo, Icono::Pregunta, Botones::Aceptar);
}

void CentraFormulario(QWidget* ventana) {
  if (!ventana) return;
  // The frame's centre goes to the centre of the available area: with an area of 1920x1040 at 0,0
  // and a frame of 800x600, the window moves to 560,220.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (pantalla) {
    const QRect area = pantalla->availableGeometry();
    const QRect marco = ventana->frameGeometry();
    ventana->move(area.left() + area.width() / 2 - marco.width() / 2,
                  area.top() + area.height() / 2 - marco.height() / 2);
  }
  QApplication::restoreOverrideCursor();
}

void AjustaVentanaAPantalla(QWidget* ventana, QScrollArea* area) {
  if (!ventana || !area || !area->widget() || !ventana->layout()) return;
  // The controls as they will be drawn: polished, with their layouts set.
  ventana->ensurePolished();
  for (QWidget* w : ventana->findChildren<QWidget*>()) w->ensurePolished();
  if (area->widget()->layout()) area->widget()->layout()->activate();
  ventana->layout()->activate();
  // What the whole window asks for, and the whole of the scroll area's contents.
  const QSize total = ventana->layout()->sizeHint();
  const QSize contenido =
      area->widget()->layout() ? area->widget()->layout()->totalSizeHint() : area->widget()->sizeHint();
  const int marcoArea = 2 * area->frameWidth();
  // Around the scroll area (margins of the window and of the frames that
  // hold it, and the controls above and below it), as the layout has just
  // placed it.
  const QSize alrededor = (ventana->size() - area->size()).expandedTo(QSize(0, 0));
  // Width is the larger of the window's own hint and the contents plus frame plus surroundings;
  // height follows the contents alone, so the whole contents show unscrolled when the screen
  // allows. Contents 600x900, frame width 1 and surroundings 20x80 give 622x982.
  QSize deseado(std::max(total.width(), contenido.width() + marcoArea + alrededor.width()),
                contenido.height() + marcoArea + alrededor.height());
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (pantalla) {
    // Room for the frame that the window manager adds (known once shown).
    QSize marco = ventana->frameGeometry().size() - ventana->geometry().size();
    // Before the window is shown its frame is unknown, so a fixed allowance of 16x48 is taken.
    if (!ventana->isVisible() || marco.width() <= 0 || marco.height() <= 0) marco = QSize(16, 48);
    const QSize disponible = pantalla->availableGeometry().size() - marco;
    deseado = deseado.boundedTo(disponible);
  }
  // The result is never below the window's minimum size hint, even if that overflows the screen.
  ventana->resize(deseado.expandedTo(ventana->minimumSizeHint()));
}

namespace {

// Names of the dynamic properties this file stores on windows and controls.
constexpr const char* kAlturaMaximizada = "AlturaMaximizada";
constexpr const char* kAnchuraMaximizada = "AnchuraMaximizada";
constexpr const char* kPuntosNormales = "PuntosNormales";
constexpr const char* kGeometriaNormal = "GeometriaNormal";

// A control whose geometry a layout or a scroll area manages is left to it:
// a scroll area places its viewport, its scroll bars and the contents inside
// the viewport itself.
bool LoColocaUnLayout(const QWidget* w) {
  const QWidget* padre = w->parentWidget();
  if (!padre) return false;
  if (padre->layout() && padre->layout()->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
  if (qobject_cast<const QAbstractScrollArea*>(padre)) return true;
  const QWidget* abuelo = padre->parentWidget();
  // The contents of a scroll area sit in its viewport, which the scroll area places itself.
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(abuelo)) return area->viewport() == padre;
  return false;
}

}  // namespace

void RedimensionaControles(QWidget* ventana, int alturaNormal, int anchuraNormal, bool maximizar) {
  // Non-positive normal sizes would give no usable factor, so nothing is changed.
  if (!ventana || alturaNormal <= 0 || anchuraNormal <= 0) return;
  // Updates stay off while every control changes, so the window is repainted once at the end.
  ventana->setUpdatesEnabled(false);
  float factorAltura = 1.0f, factorAnchura = 1.0f;
  if (maximizar) {
    const int altura = ventana->height(), anchura = ventana->width();
    ventana->setProperty(kAlturaMaximizada, altura);
    ventana->setProperty(kAnchuraMaximizada, anchura);
    // Factors are current size over normal size: a 1600x900 window whose normal size is 800x600
    // gives 2.0 across and 1.5 down.
    factorAltura = static_cast<float>(altura) / static_cast<float>(alturaNormal);
    factorAnchura = static_cast<float>(anchura) / static_cast<float>(anchuraNormal);
  }
  const auto controles = ventana->findChildren<QWidget*>();
  for (QWidget* w : controles) {
    // Each control keeps its normal font size and geometry, so restoring
    // gives back exactly what it had, however often the window changes.
    if (!w->property(kPuntosNormales).isValid()) w->setProperty(kPuntosNormales, w->font().pointSizeF());
    // Only controls no layout places and that are not windows keep a geometry; the first value
    // saved is the one restored.
    if (!LoColocaUnLayout(w) && !w->isWindow() && !w->property(kGeometriaNormal).isValid())
      w->setProperty(kGeometriaNormal, w->geometry());
    const double puntos = w->property(kPuntosNormales).toDouble();
    QFont f = w->font();
    // pointSizeF gives -1 for a font sized in pixels, so such fonts are left alone.
    if (puntos > 0) {
      // Fonts scale by the width factor alone: 9 points become 18 with a factor of 2.0.
      f.setPointSizeF(maximizar ? puntos * static_cast<double>(factorAnchura) : puntos);
      w->setFont(f);
    }
    const QVariant g = w->property(kGeometriaNormal);
    if (g.isValid()) {
      const QRect r = g.toRect();
      // A normal geometry of 10,20,100x30 with factors 2.0 and 1.5 becomes 20,30,200x45, each
      // value truncated to an integer.
      if (maximizar)
        w->setGeometry(static_cast<int>(static_cast<float>(r.left()) * factorAnchura),
                       static_cast<int>(static_cast<float>(r.top()) * factorAltura),
                       static_cast<int>(static_cast<float>(r.width()) * factorAnchura),
                       static_cast<int>(static_cast<float>(r.height()) * factorAltura));
      else
        w->setGeometry(r);
    }
  }
  ventana->setUpdatesEnabled(true);
  ventana->show();
}

void EstableceImpresora(plataforma::EleccionImpresora& eleccion, const std::string& nombreImpresora) {
  // A name that is not among the installed printers leaves the choice as it was.
  for (const auto& nombre : plataforma::Impresoras()) {
    if (nombre == nombreImpresora) {
      plataforma::EligeImpresora(eleccion, nombre);
      return;
    }
  }
}

std::string RutaPdfSinImpresora(const std::string& titulo) {
  std::string nombre = "Impresion " + titulo;
  for (char& c : nombre)
    if (c == '/' || c == '\\' || c == ':' || (static_cast<unsigned char>(c) < 0x20)) c = '_';
  // The date and time to the second keep files of runs printed at different seconds apart.
  nombre += " " + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss")).toStdString() + ".pdf";
  return QDir::current().absoluteFilePath(QString::fromStdString(nombre)).toStdString();
}

void ImprimeLista(const plataforma::EleccionImpresora& eleccion, const std::vector<LineaImpresa>& lineas,
                  const std::string& titulo) {
  // A machine without printers writes the pages into the working folder.
  const std::string pdf = plataforma::HayImpresoraDisponible(eleccion) ? std::string() : RutaPdfSinImpresora(titulo);
  const plataforma::EleccionImpresora destino =
      pdf.empty() ? eleccion : plataforma::EleccionImpresora{{}, pdf, plataforma::Papel::A4};
  std::unique_ptr<plataforma::DocumentoImpreso> documento;
  try {
    std::vector<std::string> columnas;
    for (const LineaImpresa& linea : lineas)
      if (linea.forma == FormaLinea::Columnas) columnas.push_back(linea.texto);
    const plataforma::FormatoColumnas formato =
        plataforma::FormatoParaColumnas(destino, columnas, kPuntosLista, kPuntosMinimos);
    documento = std::make_unique<plataforma::DocumentoImpreso>(destino, formato.orientacion);
    auto& doc = *documento;
    // The lists' own fixed-pitch face, the same on every machine, with a
    // fixed line pitch: the page break after the 60th item falls where it
    // should whatever fonts are installed.
    doc.FuenteFija(kPuntosLista, true);
    doc.Linea(plataforma::Mayusculas(titulo));
    doc.Linea("");
    int contador = 0;
    for (const LineaImpresa& linea : lineas) {
      // Column lines use the size the format chose; other lines keep the list's own size.
      doc.FuenteFija(linea.forma == FormaLinea::Columnas ? formato.puntos : kPuntosLista, false);
      doc.Linea(linea.texto);
      if (++contador == 60) doc.NuevaPagina();
    }
    doc.Fin();
  } catch (const std::exception& error) {
    // A half-written document is cancelled, and the message names the printer or the PDF file
    // according to the destination; the success notice is not shown.
    if (documento) documento->Cancela();
    plataforma::MsgBox(pdf.empty() ? TextoImpresoraNoDisponible(error.what())
                                   : "No se ha podido escribir el fichero PDF " + pdf + ": " + error.what());
    return;
  }
  // Reached only after the PDF was written without an exception.
  if (!pdf.empty()) plataforma::MsgBox(TextoImpresoEnPdf(pdf));
}

void ImprimeLista(const plataforma::EleccionImpresora& eleccion, const std::vector<std::string>& lineas,
                  const std::string& titulo) {
  std::vector<LineaImpresa> impresas;
  impresas.reserve(lineas.size());
  // Plain strings are all printed as column lines.
  for (const std::string& linea : lineas) impresas.push_back({linea, FormaLinea::Columnas});
  ImprimeLista(eleccion, impresas, titulo);
}

std::string TextoImpresoEnPdf(const std::string& ruta) {
  return "No hay ninguna impresora instalada: la lista se ha guardado como PDF en\n" + ruta +
         "\n\nPara imprimir en papel, instale la impresora en el sistema (en Debian: Configuración > "
         "Impresoras, o CUPS en http://localhost:631) y elíjala con \"Selección Impresora\" en la ventana "
         "principal.";
}

std::string TextoImpresoraNoDisponible(const std::string& motivo) {
  return "La Impresora no está disponible (" + motivo +
         ").\n\nCompruebe que está encendida y conectada y que el sistema la tiene instalada (en Debian: "
         "Configuración > Impresoras, o CUPS en http://localhost:631), o elija otra con \"Selección "
         "Impresora\" en la ventana principal.";
}

void ImprimeLista(const plataforma::EleccionImpresora& eleccion, const QListWidget& lista, const std::string& titulo) {
  std::vector<std::string> lineas;
  lineas.reserve(static_cast<std::size_t>(lista.count()));
  // The list's items are printed in their displayed order and text.
  for (int i = 0; i < lista.count(); ++i) lineas.push_back(lista.item(i)->text().toStdString());
  ImprimeLista(eleccion, lineas, titulo);
}
