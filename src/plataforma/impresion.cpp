#include "plataforma/impresion.h"

#include "plataforma/fuente_fija.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace plataforma {
namespace {

// Where fonts-dejavu-core installs the face.
const char* const kFicherosPasoFijo[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
};

bool FamiliaDisponible(const QString& familia) {
  return QFontDatabase::families().contains(familia, Qt::CaseInsensitive);
}

// The printer of the choice, set up for a document: the PDF file or the
// installed printer, the orientation, and margins of kMargenMm or the
// printer's own minimum where that is wider.
std::unique_ptr<QPrinter> CreaImpresora(const EleccionImpresora& e, Orientacion orientacion) {
  std::unique_ptr<QPrinter> impresora;
  if (!e.pdf.empty()) {
    impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setOutputFileName(QString::fromStdString(e.pdf));
    impresora->setPageSize(QPageSize(e.papel == Papel::Carta ? QPageSize::Letter : QPageSize::A4));
  } else {
    const std::string nombre = e.impresora.empty() ? ImpresoraPredeterminada() : e.impresora;
    if (nombre.empty()) throw ErrorImpresora("No hay ninguna impresora instalada");
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(nombre));
    if (info.isNull()) throw ErrorImpresora("La impresora " + nombre + " no está instalada");
    impresora = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  impresora->setFullPage(false);
  QPageLayout pagina = impresora->pageLayout();
  pagina.setOrientation(orientacion == Orientacion::Apaisada ? QPageLayout::Landscape : QPageLayout::Portrait);
  pagina.setUnits(QPageLayout::Millimeter);
  const QMarginsF minimo = pagina.minimumMargins();
  pagina.setMargins(QMarginsF(std::max(kMargenMm, minimo.left()), std::max(kMargenMm, minimo.top()),
                              std::max(kMargenMm, minimo.right()), std::max(kMargenMm, minimo.bottom())));
  // A printer may adjust the layout to what it supports; the lines then
  // wrap at the width it keeps, and still no character is lost.
  impresora->setPageLayout(pagina);
  return impresora;
}

// Width between the margins, in points.
double AnchoEntreMargenes(const QPrinter& impresora) {
  return impresora.pageLayout().paintRect(QPageLayout::Point).width();
}

QString SinBlancosFinales(const QString& texto) {
  qsizetype n = texto.size();
  while (n > 0 && texto[n - 1] == QLatin1Char(' ')) --n;
  return texto.left(n);
}

// Width of a text in the fixed-pitch face, in ems: its width in points at
// one point. Measured at a large size, where no rounding of the glyphs'
// advances shows.
double AnchoEnEms(const QString& texto) {
  constexpr int kPixeles = 1000;
  QFont f = FuenteDePasoFijo(10, false);
  f.setPixelSize(kPixeles);
  return QFontMetricsF(f).horizontalAdvance(texto) / kPixeles;
}

// The largest size in tenths of a point, up to `maximo`, at which `ems`
// fit in `ancho` points; a little is kept in hand for the rounding of
// positions on the device.
double PuntosQueCaben(double ems, double ancho, double maximo) {
  if (ems <= 0) return maximo;
  return std::min(maximo, std::floor(ancho * 0.995 / ems * 10) / 10);
}

QString Une(const QString& prefijo, QStringView trozo) {
  QString r;
  r.reserve(prefijo.size() + trozo.size());
  r.append(prefijo);
  r.append(trozo);
  return r;
}

// The pieces a line is printed in, as DocumentoImpreso::Linea describes.
std::vector<QString> Trozos(const QString& linea, const QFontMetricsF& medidas, double ancho) {
  const QString texto = SinBlancosFinales(linea);
  const QChar blanco = QLatin1Char(' ');
  const double anchoBlanco = medidas.horizontalAdvance(blanco);
  // No more characters than this are measured at once: twice what fits of
  // the face's own. A line of any length costs time in proportion to it.
  const qsizetype tope =
      anchoBlanco > 0 ? static_cast<qsizetype>(ancho / anchoBlanco) * 2 + 2 : std::max<qsizetype>(texto.size(), 1);
  const auto cabe = [&](const QString& prefijo, QStringView trozo) {
    return medidas.horizontalAdvance(Une(prefijo, trozo)) <= ancho;
  };
  if (texto.size() <= tope && cabe({}, texto)) return {texto};
  qsizetype propia = 0;
  while (propia < texto.size() && texto[propia] == blanco) ++propia;
  qsizetype sangria = propia + kSangriaContinuacion;
  if (anchoBlanco > 0) sangria = std::min(sangria, static_cast<qsizetype>(ancho / 2 / anchoBlanco));
  std::vector<QString> trozos;
  QString prefijo;
  const QStringView todo(texto);
  qsizetype desde = 0;
  while (desde < texto.size()) {
    const QStringView resto = todo.mid(desde);
    if (resto.size() <= tope && cabe(prefijo, resto)) {
      trozos.push_back(Une(prefijo, resto));
      break;
    }
    // The longest start of the rest that fits after the indent: at least
    // one character, so that every piece takes something.
    qsizetype entra = 0, noEntra = std::min(resto.size(), tope);
    if (noEntra < resto.size() && cabe(prefijo, resto.left(noEntra))) entra = noEntra;
    while (noEntra - entra > 1) {
      const qsizetype medio = (entra + noEntra) / 2;
      (cabe(prefijo, resto.left(medio)) ? entra : noEntra) = medio;
    }
    entra = std::max<qsizetype>(entra, 1);
    if (entra > 1 && resto[entra - 1].isHighSurrogate()) --entra;  // a character is never split
    // After the last word that fits: a blank at or just past that start.
    qsizetype corte = 0;
    for (qsizetype i = std::min(entra, resto.size() - 1); i > 0; --i) {
      if (resto[i] == blanco && resto[i - 1] != blanco) {
        corte = i;
        break;
      }
    }
    if (corte > 0) {
      trozos.push_back(Une(prefijo, resto.left(corte)));
      desde += corte;
      while (desde < texto.size() && texto[desde] == blanco) ++desde;
    } else {
      trozos.push_back(Une(prefijo, resto.left(entra)));
      desde += entra;
    }
    prefijo = QString(sangria, blanco);
  }
  return trozos;
}

}  // namespace

QFont FuenteDePasoFijo(double puntos, bool negrita) {
  const QString familia = QString::fromLatin1(kFamiliaPasoFijo);
  if (!FamiliaDisponible(familia))
    for (const char* fichero : kFicherosPasoFijo) QFontDatabase::addApplicationFont(QString::fromLatin1(fichero));
  QFont f = FamiliaDisponible(familia) ? QFont(familia) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSizeF(puntos > 0 ? puntos : 10);
  f.setBold(negrita);
  f.setItalic(false);
  f.setFixedPitch(true);
  f.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
  f.setKerning(false);
  return f;
}

std::vector<std::string> Impresoras() {
  std::vector<std::string> r;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) r.push_back(n.toStdString());
  return r;
}

std::string ImpresoraPredeterminada() { return QPrinterInfo::defaultPrinterName().toStdString(); }

bool HayImpresoras() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool EligeImpresora(EleccionImpresora& eleccion, const std::string& nombre) {
  for (const auto& n : Impresoras()) {
    if (n == nombre) {
      eleccion = {nombre, {}};
      return true;
    }
  }
  return false;
}

void UsaImpresoraPredeterminada(EleccionImpresora& eleccion) { eleccion = {}; }

void EligeSalidaPdf(EleccionImpresora& eleccion, const std::string& ruta, Papel papel) { eleccion = {{}, ruta, papel}; }

std::string ImpresoraActual(const EleccionImpresora& e) {
  if (!e.pdf.empty()) return e.pdf;
  if (!e.impresora.empty()) return e.impresora;
  return ImpresoraPredeterminada();
}

bool HayImpresoraDisponible(const EleccionImpresora& e) {
  if (!e.pdf.empty()) return true;
  const std::string nombre = e.impresora.empty() ? ImpresoraPredeterminada() : e.impresora;
  if (nombre.empty()) return false;
  const std::vector<std::string> instaladas = Impresoras();
  return std::find(instaladas.begin(), instaladas.end(), nombre) != instaladas.end();
}

FormatoColumnas FormatoParaColumnas(const EleccionImpresora& eleccion, const std::vector<std::string>& lineas,
                                    double maximo, double minimo) {
  double ems = 0;
  for (const std::string& linea : lineas)
    ems = std::max(ems, AnchoEnEms(SinBlancosFinales(QString::fromStdString(linea))));
  FormatoColumnas formato;
  formato.puntos = PuntosQueCaben(ems, AnchoEntreMargenes(*CreaImpresora(eleccion, Orientacion::Vertical)), maximo);
  if (formato.puntos >= minimo) return formato;
  formato.orientacion = Orientacion::Apaisada;
  formato.puntos = std::max(
      minimo, PuntosQueCaben(ems, AnchoEntreMargenes(*CreaImpresora(eleccion, Orientacion::Apaisada)), maximo));
  return formato;
}

struct DocumentoImpreso::Impl {
  std::unique_ptr<QPrinter> impresora;
  QPainter pintor;
  QFont fuente;
  double paso = 0;  // line pitch, in device pixels
  double y = 0;     // top of the next line, in device pixels
  int pagina = 1;
  bool terminado = false;

  double AltoPagina() const { return impresora->pageLayout().paintRectPixels(impresora->resolution()).height(); }
  double AnchoPagina() const { return impresora->pageLayout().paintRectPixels(impresora->resolution()).width(); }
};

DocumentoImpreso::DocumentoImpreso(const EleccionImpresora& eleccion, Orientacion orientacion)
    : impl_(std::make_unique<Impl>()) {
  Empieza(eleccion, orientacion);
}

DocumentoImpreso::DocumentoImpreso(const std::string& ruta_pdf, Orientacion orientacion)
    : impl_(std::make_unique<Impl>()) {
  Empieza({{}, ruta_pdf, Papel::A4}, orientacion);
}

void DocumentoImpreso::Empieza(const EleccionImpresora& e, Orientacion orientacion) {
  impl_->impresora = CreaImpresora(e, orientacion);
  if (!impl_->pintor.begin(impl_->impresora.get())) throw ErrorImpresora("La impresora no acepta el documento");
  FuenteFija(10, false);
}

DocumentoImpreso::~DocumentoImpreso() {
  if (!impl_->terminado) Cancela();
}

void DocumentoImpreso::FuenteFija(double puntos, bool negrita) {
  if (impl_->terminado) throw ErrorImpresora("El documento ya está cerrado");
  impl_->fuente = FuenteDePasoFijo(puntos, negrita);
  impl_->pintor.setFont(impl_->fuente);
  impl_->paso = impl_->fuente.pointSizeF() * kPasoLineaPorPunto * impl_->impresora->resolution() / 72.0;
}

void DocumentoImpreso::Linea(const std::string& texto) {
  if (impl_->terminado) throw ErrorImpresora("El documento ya está cerrado");
  const QFontMetricsF medidas(impl_->fuente, impl_->impresora.get());
  for (const QString& trozo : Trozos(QString::fromStdString(texto), medidas, impl_->AnchoPagina())) LineaEntera(trozo);
}

double DocumentoImpreso::AnchoUtil() const { return AnchoEntreMargenes(*impl_->impresora); }

void DocumentoImpreso::LineaEntera(const QString& texto) {
  if (impl_->y > 0 && impl_->y + impl_->paso > impl_->AltoPagina()) NuevaPagina();
  // The text sits on a baseline placed by the pitch, not by the face's
  // ascent, so that a face with other metrics moves no line.
  impl_->pintor.drawText(QPointF(0, impl_->y + impl_->paso * 0.8), texto);
  impl_->y += impl_->paso;
}

void DocumentoImpreso::NuevaPagina() {
  if (impl_->terminado) throw ErrorImpresora("El documento ya está cerrado");
  if (!impl_->impresora->newPage()) throw ErrorImpresora("La impresora no acepta una página nueva");
  impl_->y = 0;
  ++impl_->pagina;
}

void DocumentoImpreso::Fin() {
  if (impl_->terminado) return;
  impl_->terminado = true;
  if (!impl_->pintor.end()) throw ErrorImpresora("La impresora no ha terminado el documento");
}

void DocumentoImpreso::Cancela() {
  if (impl_->terminado) return;
  impl_->terminado = true;
  impl_->impresora->abort();
  if (impl_->pintor.isActive()) impl_->pintor.end();
}

int DocumentoImpreso::Pagina() const { return impl_->pagina; }

}  // namespace plataforma
