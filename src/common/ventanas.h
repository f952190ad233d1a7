#pragma once
// Small services every window uses: numeric-entry check, blank-field test
// and message, centring, rescaling on maximise/restore, printer choice and
// printing a list with a title.
#include <string>
#include <vector>

#include "plataforma/eleccion_impresora.h"

class QListWidget;
class QScrollArea;
class QWidget;

// Blank text becomes "0" and passes; a lone "-" passes; a number passes;
// anything else shows ".- ERROR en FORMATO NUMERICO" and fails (the text
// stays as typed).
bool VerificaFormatoNumerico(std::string& texto);
// True for an empty or all-blank text (an all-blank text becomes empty).
// Only the space counts as blank.
bool EsCampoEnBlanco(std::string& texto);
// Beep and "Este dato no se puede dejar en blanco" titled with the field's
// name.
void AvisaDatoEnBlanco(const std::string& titulo);
// Sizes a window whose controls sit in a scroll area so that it shows all of
// them when the screen is large enough, and no more than the screen's free
// area otherwise (the scroll area then scrolls; what is outside it, such as
// the command buttons, stays in sight).
void AjustaVentanaAPantalla(QWidget* ventana, QScrollArea* area);
// Centres a window on its screen.
void CentraFormulario(QWidget* ventana);
// Rescales a window's controls when it is maximised (maximizar = true) or
// restored: fonts follow the width factor, and controls that no layout
// places also scale their geometry. Each window keeps its own maximised
// size, so restoring one window never uses another window's size.
void RedimensionaControles(QWidget* ventana, int alturaNormal, int anchuraNormal, bool maximizar);
// Chooses the first installed printer whose name equals the caption of the
// chosen printer option; none matching leaves the choice as it was.
void EstableceImpresora(plataforma::EleccionImpresora& eleccion, const std::string& nombreImpresora);
// How an item of a printed list is laid out when it is wider than the
// paper: prose wraps at its blanks onto indented lines; a line whose
// columns matter (rankings, log lines, rulers and samples of a layout)
// stays whole on one line, as every such line of the list prints at the
// size that fits the widest of them (see kPuntosLista below).
enum class FormaLinea { Prosa, Columnas };
struct LineaImpresa {
  std::string texto;
  FormaLinea forma = FormaLinea::Columnas;
};
// Sizes of the printed lists: the title and the prose print at
// kPuntosLista; the lines whose columns matter at the largest size up to
// kPuntosLista at which the widest of them fits upright, else landscape,
// never below kPuntosMinimos (where even that does not fit, such a line
// wraps as prose does rather than lose characters).
inline constexpr double kPuntosLista = 10;
inline constexpr double kPuntosMinimos = 6;
// Prints on the chosen printer the title in upper case (bold), an empty
// line, then every item in the fixed-pitch face, not bold, as above, with a
// forced page break after the 60th item (a wrapped item counts once). Every
// character of every line reaches the paper, A4 or Letter, between margins
// of at least 10 mm.
// On a machine with no printer installed the same pages go to a PDF file in
// the working folder (RutaPdfSinImpresora) and a message says where and
// how to print on paper (TextoImpresoEnPdf). A printing failure cancels the
// document and shows TextoImpresoraNoDisponible with what failed.
void ImprimeLista(const plataforma::EleccionImpresora& eleccion, const std::vector<LineaImpresa>& lineas,
                  const std::string& titulo);
// A list whose every item is a line whose columns matter.
void ImprimeLista(const plataforma::EleccionImpresora& eleccion, const std::vector<std::string>& lineas,
                  const std::string& titulo);
// The PDF file that stands in for the printer: "Impresion <title> <date
// time>.pdf" in the working folder (the current folder).
std::string RutaPdfSinImpresora(const std::string& titulo);
std::string TextoImpresoEnPdf(const std::string& ruta);
std::string TextoImpresoraNoDisponible(const std::string& motivo);
// The items of a list box, as above.
void ImprimeLista(const plataforma::EleccionImpresora& eleccion, const QListWidget& lista, const std::string& titulo);
