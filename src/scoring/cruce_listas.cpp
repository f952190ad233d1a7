#include "scoring/cruce_listas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "cabrillo/clave_categoria.h"
#include "cabrillo/lectura_concurso.h"
#include "common/edicion_concurso.h"
#include "common/progreso_etapa.h"
#include "plataforma/dao.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"
#include "scoring/cruce.h"
#include "scoring/cruce_literal.h"
#include "scoring/duplicados.h"
#include "scoring/lectura_qso.h"
#include "scoring/reparto_logs.h"
#include "scoring/reglas_cruce.h"

namespace scoring {

namespace {

// `a` and `b` over the length of the shorter, compared with ASCII letters
// upper-cased in place: negative, zero or positive; no answer once a
// character beyond ASCII is met (the upper-cased texts then decide).
std::optional<int> ComparaAsciiSinCaso(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) return std::nullopt;
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Text order of the window's sorted lists: without regard to letter case;
// equal texts keep the order they were added in.
bool AntesEnLista(std::string_view a, std::string_view b) {
  const std::optional<int> c = ComparaAsciiSinCaso(a, b);
  if (!c) return plataforma::Mayusculas(a) < plataforma::Mayusculas(b);
  return *c != 0 ? *c < 0 : a.size() < b.size();
}

// Whether `texto` upper-cased begins with `prefijo` upper-cased.
bool EmpiezaSinCaso(std::string_view texto, std::string_view prefijo) {
  const std::optional<int> c = ComparaAsciiSinCaso(texto, prefijo);
  if (!c) return plataforma::Mayusculas(texto).starts_with(plataforma::Mayusculas(prefijo));
  return *c == 0 && texto.size() >= prefijo.size();
}

void AgregaOrdenado(std::vector<std::string>& lista, std::string texto) {
  auto sitio = std::upper_bound(lista.begin(), lista.end(), texto, AntesEnLista);
  lista.insert(sitio, std::move(texto));
}

// A count with at least three digits ("001", "012", "1234").
std::string TresCifras(long numero) {
  char texto[24];
  std::snprintf(texto, sizeof texto, "%03ld", numero);
  return texto;
}

// The whole number that a text of digits holds; 0 for none.
long NumeroDe(std::string_view texto) {
  long n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') break;
    if (n < 100000000) n = n * 10 + (c - '0');
  }
  return n;
}

std::string RutaEnConcurso(const std::string& carpeta_concurso, std::string_view subcarpeta) {
  return plataforma::ResuelveRuta(plataforma::UneRuta(carpeta_concurso, subcarpeta));
}

// Progress over the lines of a log: 100 × (position + 1) / (lines − 1).
int Porcentaje(std::size_t posicion, std::size_t lineas) {
  if (lineas < 2) return 100;
  const double p = std::nearbyint(100.0 * static_cast<double>(posicion + 1) / static_cast<double>(lineas - 1));
  return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

// A line the run crosses: it begins "QSO:" exactly (marked lines do not).
bool EsQsoACruzar(std::string_view linea) { return linea.starts_with("QSO:"); }

// A valid log read and crossed ahead of its turn.
struct LogPreparado {
  std::vector<std::string> lineas;  // duplicates and annulled QSOs marked
  std::string indicativo;
  TipoLista tipo = TipoLista::NoCruzada;
  // The positions of the lines crossed, and the stations without log their
  // QSOs were with (one per such QSO, in line order).
  std::vector<std::size_t> cruzados;
  std::vector<std::string> sin_lista;
  // The bytes of the crossed copy, and the marked lines of the annulled
  // QSOs (each with CR LF) that follow the legend in the annulled-QSO file.
  std::string cruzada;
  std::string anulados;
};

// Text in the encoding of the files the run writes (Windows-1252).
void AgregaCodificado(std::string& destino, std::string_view texto) {
  // ASCII (nearly always) is the same in both encodings; checked eight
  // bytes at a time.
  std::uint64_t altos = 0;
  std::size_t i = 0;
  for (; i + 8 <= texto.size(); i += 8) {
    std::uint64_t ocho;
    std::memcpy(&ocho, texto.data() + i, 8);
    altos |= ocho;
  }
  for (; i < texto.size(); ++i) altos |= static_cast<unsigned char>(texto[i]);
  const bool ascii = (altos & 0x8080808080808080ULL) == 0;
  if (ascii)
    destino.append(texto);
  else
    destino.append(plataforma::AWindows1252(texto));
}

}  // namespace

// ---------------------------------------------------------------- lists

namespace {

// The stations without log as the run keeps them (ListaNoEnviadas) and as
// the window's sorted list keeps them: one way of counting over either.
using ListaOrdenada = ListaNoEnviadas::Entradas_;

std::vector<std::string>::iterator PrimeroDesde(std::vector<std::string>& lista, const std::string& texto) {
  return std::lower_bound(lista.begin(), lista.end(), texto,
                          [](const std::string& e, const std::string& p) { return AntesEnLista(e, p); });
}
ListaOrdenada::iterator PrimeroDesde(ListaOrdenada& lista, const std::string& texto) { return lista.lower_bound(texto); }

// A new entry goes after those that sort equal.
void Inserta(std::vector<std::string>& lista, std::string texto) { AgregaOrdenado(lista, std::move(texto)); }
void Inserta(ListaOrdenada& lista, std::string texto) { lista.insert(std::move(texto)); }

void Reemplaza(std::vector<std::string>& lista, std::vector<std::string>::iterator sitio, std::string nueva) {
  // The new entry goes where the old one leaves room when it sorts between
  // the same neighbours, as it nearly always does: no need to shift the
  // whole list twice.
  const auto i = static_cast<std::size_t>(sitio - lista.begin());
  const bool mismo_sitio =
      (i == 0 || !AntesEnLista(nueva, lista[i - 1])) && (i + 1 == lista.size() || AntesEnLista(nueva, lista[i + 1]));
  if (mismo_sitio) {
    *sitio = std::move(nueva);
  } else {
    lista.erase(sitio);
    AgregaOrdenado(lista, std::move(nueva));
  }
}
void Reemplaza(ListaOrdenada& lista, ListaOrdenada::iterator sitio, std::string nueva) {
  // Taken out and put back after those that sort equal: where the list's
  // entry would stand in either case above.
  lista.erase(sitio);
  lista.insert(std::move(nueva));
}

// Counts a station without log in the list by callsign.
template <typename Lista>
void CuentaEnLista(Lista& lista, const std::string& indicativo) {
  // The station's entry begins "<call> en ": the list is sorted, so every
  // entry that can be it lies in the run of entries that begin so (letter
  // case aside), found by halving.
  const std::string prefijo = indicativo + " en ";
  for (auto it = PrimeroDesde(lista, prefijo); it != lista.end(); ++it) {
    if (!EmpiezaSinCaso(*it, prefijo)) break;
    const std::size_t en = it->find(" en ");
    if (en == std::string::npos || std::string_view(*it).substr(0, en) != indicativo) continue;
    const long numero = NumeroDe(std::string_view(*it).substr(en + 4)) + 1;
    Reemplaza(lista, it, indicativo + " en " + TresCifras(numero) + " Listas");
    return;
  }
  Inserta(lista, indicativo + " en 001 Lista");
}

// Whether the station is not yet counted for the log in hand; it is then.
bool PrimeraVezEnLaLista(ListasCruce& listas, const std::string& indicativo) {
  // The list is sorted: the same text lies among those that sort equal to
  // it, and a new one goes after them.
  std::vector<std::string>& lista = listas.SinListaYaInluido;
  const auto [desde, hasta] =
      std::equal_range(lista.begin(), lista.end(), indicativo,
                       [](const std::string& a, const std::string& b) { return AntesEnLista(a, b); });
  if (std::find(desde, hasta, indicativo) != hasta) return false;
  lista.insert(hasta, indicativo);
  return true;
}

}  // namespace

void CuentaListasNoEnviadas(ListasCruce& listas, const std::string& indicativo) {
  if (PrimeraVezEnLaLista(listas, indicativo)) CuentaEnLista(listas.NoEnviadasPorIndicativo, indicativo);
}

bool ListaNoEnviadas::PorTexto::operator()(const std::string& a, const std::string& b) const {
  return AntesEnLista(a, b);
}

void ListaNoEnviadas::Cuenta(const std::string& indicativo) { CuentaEnLista(entradas_, indicativo); }

void AnotaListaDeControl(ListasCruce& listas, const std::string& indicativo) {
  if (std::find(listas.DeControl.begin(), listas.DeControl.end(), indicativo) != listas.DeControl.end()) return;
  AgregaOrdenado(listas.DeControl, indicativo);
}

void OrdenaListasNoEnviadasPorNumero(ListasCruce& listas) {
  // Number and entry per station; the callsign is the text before the first
  // blank, the number the text between the second and the third.
  struct Entrada {
    long numero;
    std::string texto;
  };
  std::vector<Entrada> entradas;
  for (const std::string& e : listas.NoEnviadasPorIndicativo) {
    const std::size_t b1 = e.find(' ');
    if (b1 == std::string::npos) continue;
    const std::size_t b2 = e.find(' ', b1 + 1);
    if (b2 == std::string::npos) continue;
    const std::size_t b3 = e.find(' ', b2 + 1);
    const long numero = NumeroDe(std::string_view(e).substr(b2 + 1, b3 == std::string::npos ? b3 : b3 - b2 - 1));
    entradas.push_back({numero, e.substr(0, b1) + " en " + TresCifras(numero) + " listas"});
  }
  // Highest number first (as numbers, so that 1000 comes before 999); one
  // number's entries in list order.
  std::stable_sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) {
    if (a.numero != b.numero) return a.numero > b.numero;
    return AntesEnLista(a.texto, b.texto);
  });
  for (Entrada& e : entradas) listas.NoEnviadasPorNumero.push_back(std::move(e.texto));
}

// ---------------------------------------------------------------- files

std::vector<std::string> LeyendaNulos(std::string_view numero_listas) {
  return {
      "",
      "\tSIGNIFICADO DE LOS ERRORES:",
      "NUL01: La estación del contacto no ha enviado Lista de control",
      "NUL02: La estación del contacto no figura en al menos en 2 listas ",
      "NUL03: La estación del contacto no figura en al menos en 5 listas ",
      "NUL04: La estación del contacto no figura en al menos en 10 listas ",
      "NUL05: La estación del contacto no figura en al menos en 15 listas ",
      "NUL06: No se encuentra ningún QSO en esta banda y modo con la estación de contacto",
      "NUL07: Fecha del QSO fuera de los limites del concurso",
      "NUL08: Fecha del QSO inválida",
      "NUL09: Fecha del QSO del corresponsal inválida",
      "NUL10: No hay QSO con esta estación en la lista del contacto",
      "NUL11: QSO con error en banda, modo, fecha, hora, tipo RST o controles enviados/recibidos",
      "NUL12: Los controles recibidos no coinciden con los enviados por el contacto ",
      "NUL13: El locator recibido no se corresponde con el enviado por el contacto",
      "NUL14: El numeral recibido no se corresponde con el enviado por el contacto",
      "NUL15: En la fecha y hora no hay ningún QSO en la estación de contacto",
      "NUL16: El RS(T) recibido no coincide con el RS(T) enviado por el corresponsal.",
      "NUL17: La estación contactada no ha enviado LISTA y no figura en otras " + std::string(numero_listas),
      "NUL18: Los puntos enviados y recibidos no coinciden. ",
      "NUL19: No hay QSO con la estación contactada o NO COINCIDEN LOS PORTABLES. ",
      "\tCONTACTOS NULOS:",
  };
}

std::string TextoLeyendaNulos(std::string_view numero_listas) {
  std::string texto;
  for (const std::string& linea : LeyendaNulos(numero_listas)) texto.append(linea).append("\r\n");
  return texto;
}

namespace {

std::string RutaListaCruzada(const std::string& carpeta_concurso, const std::string& nombre) {
  return plataforma::UneRuta(RutaEnConcurso(carpeta_concurso, "ListasCruzadas"), nombre);
}

}  // namespace

bool GuardaListaCruzada(const std::string& carpeta_concurso, const std::string& nombre,
                        const std::vector<std::string>& lineas) {
  return plataforma::EscribirLineas(RutaListaCruzada(carpeta_concurso, nombre), lineas);
}

std::string NombreFicheroNulos(std::string_view nombre_lista) {
  const std::size_t corte = nombre_lista.size() >= 3 ? nombre_lista.size() - 3 : 0;
  return std::string(nombre_lista.substr(0, corte)) + "NUL";
}

// ---------------------------------------------------------------- run

namespace {

// One cross-check run: what it reads of the contest once, what it gathers
// over the logs, and its steps.
class CruceEnCurso {
 public:
  CruceEnCurso(EdicionConcurso& edicion, ProgresoEtapa& progreso, const ConcursoCruce& concurso,
               const OpcionesAnulacion& opciones, MetodoCruce metodo, const AlCruzarLista& al_cruzar)
      : edicion_(edicion),
        progreso_(progreso),
        concurso_(concurso),
        opciones_(opciones),
        metodo_(metodo),
        al_cruzar_(al_cruzar),
        datos_(LeeDatos(concurso)),
        resumen_(cabrillo::LeeFilaResumenCabrillo(*concurso.Base, concurso.NumeroOrden)),
        clave_concurso_{datos_.NombreConcurso, resumen_ ? &*resumen_ : nullptr, concurso.Paises} {}

  ResultadoCruceListas Ejecuta();

 private:
  static DatosCruce LeeDatos(const ConcursoCruce& concurso);
  // On a worker (or, for the literal reference, on the run's thread).
  void PreparaLog(std::size_t k, LogPreparado& p) const;
  void CruzaQsos(std::size_t k, LogPreparado& p) const;
  static void ComponeFicheros(LogPreparado& p, const std::vector<ResultadoCruce>& resultados);
  // On the run's thread, in list order.
  void TomaLog(std::size_t k, LogPreparado& p, const std::string* fallo);
  void MuestraLogCruzado(const std::string& entrada, const LogPreparado& p);
  void GuardaLogCruzado(const std::string& entrada, const LogPreparado& p);
  ResultadoCruceListas GuardaListas();

  EdicionConcurso& edicion_;
  ProgresoEtapa& progreso_;
  const ConcursoCruce& concurso_;
  const OpcionesAnulacion opciones_;
  const MetodoCruce metodo_;
  const AlCruzarLista& al_cruzar_;
  const DatosCruce datos_;
  const std::optional<cabrillo::FilaResumenCabrillo> resumen_;
  const cabrillo::ConcursoClave clave_concurso_;

  std::vector<std::string> entradas_;
  std::string carpeta_validas_;
  std::unique_ptr<ListasValidasCruce> cruce_;
  ListasCruce listas_;
  // The stations without log counted so far, moved to `listas_` at the end.
  ListaNoEnviadas no_enviadas_;
  // The logs that could not be crossed, and why.
  std::vector<ListaNoCruzada> no_cruzadas_;
};

DatosCruce CruceEnCurso::LeeDatos(const ConcursoCruce& concurso) {
  if (!concurso.Base) throw ErrorCruce("No hay base de datos de concursos");
  DatosCruce datos;
  if (!LeeDatosCruce(*concurso.Base, concurso.NumeroOrden, datos))
    throw ErrorCruce("El concurso no figura en la base de datos de concursos");
  return datos;
}

// A valid log as its turn needs it: its lines (duplicates marked), its
// kind and, for a log to cross, every QSO crossed and its files composed.
void CruceEnCurso::PreparaLog(std::size_t k, LogPreparado& p) const {
  const std::string& entrada = entradas_[k];
  if (concurso_.Sonda) concurso_.Sonda(EtapaTrabajo::Cruce, entrada);
  if (const std::string* fallo = cruce_ ? cruce_->FalloDeLectura(k) : nullptr) throw std::runtime_error(*fallo);
  const std::string ruta = plataforma::ResuelveRuta(plataforma::UneRuta(carpeta_validas_, entrada));
  if (!plataforma::LeerLineas(ruta, p.lineas)) throw plataforma::ErrorFichero(ruta, "No se puede leer el fichero");
  std::string clave;
  {
    cabrillo::LectorLog cabecera(p.lineas);
    cabrillo::LeeCabeceraCabrillo(cabecera, clave_concurso_, clave, p.indicativo);
  }
  p.tipo = TipoDeLista(clave);
  if (p.tipo == TipoLista::Cruzada) CruzaQsos(k, p);
}

// Marks the log's duplicates and crosses each of its QSO lines under the
// run's options.
void CruceEnCurso::CruzaQsos(std::size_t k, LogPreparado& p) const {
  // Each line's number among the QSO lines the index read from the file,
  // taken before the duplicates are marked (marking changes no other
  // line): a line crossed with its number is not read again.
  constexpr std::size_t kSinNumero = SIZE_MAX;
  std::vector<std::size_t> numeros(p.lineas.size(), kSinNumero);
  std::size_t n = 0;
  for (std::size_t i = 0; i < p.lineas.size(); ++i) {
    if (EsFinDeLog(p.lineas[i])) break;
    if (EsLineaQso(p.lineas[i])) numeros[i] = n++;
  }
  if (metodo_ == MetodoCruce::Literal)
    literal::MarcaQsoDuplicados(p.lineas, datos_);
  else
    MarcaQsoDuplicados(p.lineas, datos_);
  for (std::size_t i = 0; i < p.lineas.size(); ++i)
    if (EsQsoACruzar(p.lineas[i])) p.cruzados.push_back(i);
  std::vector<ResultadoCruce> resultados(p.lineas.size());
  // What each QSO will read of another log is asked for a few QSOs ahead.
  constexpr std::size_t kDistancia = 3;
  const std::vector<std::size_t>& a_cruzar = p.cruzados;
  for (std::size_t j = 0; j < a_cruzar.size(); ++j) {
    const std::size_t i = a_cruzar[j];
    if (metodo_ == MetodoCruce::Literal) {
      resultados[i] = literal::CruzaQso(carpeta_validas_, entradas_, datos_, p.lineas[i], k, opciones_);
    } else {
      for (int etapa = 0; etapa <= 2; ++etapa) {
        const std::size_t adelante = j + kDistancia * static_cast<std::size_t>(etapa + 1);
        if (adelante < a_cruzar.size() && numeros[a_cruzar[adelante]] != kSinNumero)
          cruce_->Anticipa(k, numeros[a_cruzar[adelante]], etapa);
      }
      resultados[i] = cruce_->CruzaQso(p.lineas[i], k, numeros[i], opciones_);
    }
    if (resultados[i].EstacionSinLista) p.sin_lista.push_back(std::move(resultados[i].IndicativoSinLista));
  }
  ComponeFicheros(p, resultados);
}

// The bytes of the crossed copy and of the annulled QSOs as the answers
// leave them (the same bytes as GuardaListaCruzada), and each annulled line
// marked.
void CruceEnCurso::ComponeFicheros(LogPreparado& p, const std::vector<ResultadoCruce>& resultados) {
  std::size_t largo = 0;
  for (const std::string& l : p.lineas) largo += l.size() + 8;
  p.cruzada.reserve(largo);
  for (std::size_t i = 0; i < p.lineas.size(); ++i) {
    const ResultadoCruce& r = resultados[i];
    if (r.Anulado()) {
      p.lineas[i] = LineaMarcada(r.Codigo, p.lineas[i]);
      const std::size_t desde = p.cruzada.size();
      AgregaCodificado(p.cruzada, p.lineas[i]);
      p.cruzada.append("\r\n");
      p.anulados.append(p.cruzada, desde);
    } else {
      AgregaCodificado(p.cruzada, p.lineas[i]);
      p.cruzada.append("\r\n");
    }
  }
}

// A log's turn: a control log lists its callsign, a log not to cross is
// passed over, a crossed log is told and its files written; a log whose
// work failed is noted for the operator.
void CruceEnCurso::TomaLog(std::size_t k, LogPreparado& p, const std::string* fallo) {
  const std::string& entrada = entradas_[k];
  if (fallo) {
    no_cruzadas_.push_back({entrada, *fallo});
    return;
  }
  if (p.tipo == TipoLista::DeControl) {
    // A control log that gives no callsign is listed by its file name.
    if (p.indicativo.empty()) p.indicativo = entrada.substr(0, entrada.rfind('.'));
    AnotaListaDeControl(listas_, p.indicativo);
    return;
  }
  if (p.tipo == TipoLista::NoCruzada) return;
  MuestraLogCruzado(entrada, p);
  listas_.SinListaYaInluido.clear();
  for (const std::string& indicativo : p.sin_lista)
    if (PrimeraVezEnLaLista(listas_, indicativo)) no_enviadas_.Cuenta(indicativo);
  GuardaLogCruzado(entrada, p);
}

// The step of a crossed log and its progress QSO by QSO, yielding once per
// step; the crossed lines are told.
void CruceEnCurso::MuestraLogCruzado(const std::string& entrada, const LogPreparado& p) {
  progreso_.Paso("Procesando " + entrada);
  progreso_.Porcentaje(0);
  progreso_.Cede();
  for (std::size_t i : p.cruzados) {
    progreso_.Porcentaje(Porcentaje(i, p.lineas.size()));
    progreso_.Cede();
  }
  if (al_cruzar_) al_cruzar_(entrada, p.lineas);
}

// The crossed copy, and the annulled-QSO file (the legend and the annulled
// lines, whole) when a QSO was annulled.
void CruceEnCurso::GuardaLogCruzado(const std::string& entrada, const LogPreparado& p) {
  const std::string ruta_cruzada = RutaListaCruzada(edicion_.Carpeta(), entrada);
  if (!plataforma::ReemplazaFichero(ruta_cruzada, p.cruzada))
    throw plataforma::ErrorFichero(plataforma::UneRuta(edicion_.Ruta(ListaEdicion::Cruzadas), entrada),
                                   "No se puede escribir el fichero");
  if (p.anulados.empty()) return;
  std::string nulos = plataforma::AWindows1252(TextoLeyendaNulos(opciones_.NumeroListas));
  nulos.append(p.anulados);
  const std::string destino =
      plataforma::UneRuta(edicion_.Ruta(ListaEdicion::QsoAnulados), NombreFicheroNulos(entrada));
  if (!plataforma::ReemplazaFichero(destino, nulos))
    throw plataforma::ErrorFichero(destino, "No se puede escribir el fichero");
}

// The lists of the whole run, to their files; the edition read again.
ResultadoCruceListas CruceEnCurso::GuardaListas() {
  listas_.NoEnviadasPorIndicativo = no_enviadas_.Entradas();
  OrdenaListasNoEnviadasPorNumero(listas_);
  ResultadoCruceListas resultado{std::move(listas_.NoEnviadasPorIndicativo), std::move(listas_.NoEnviadasPorNumero),
                                 std::move(listas_.DeControl), std::move(no_cruzadas_)};
  edicion_.Pon(ListaEdicion::NoEnviadasPorIndicativo, resultado.NoEnviadasPorIndicativo);
  edicion_.Pon(ListaEdicion::NoEnviadasPorNumero, resultado.NoEnviadasPorNumero);
  edicion_.Pon(ListaEdicion::DeControl, resultado.DeControl);
  for (ListaEdicion l :
       {ListaEdicion::NoEnviadasPorIndicativo, ListaEdicion::NoEnviadasPorNumero, ListaEdicion::DeControl})
    edicion_.Guarda(l);
  for (ListaEdicion l :
       {ListaEdicion::Validas, ListaEdicion::Cruzadas, ListaEdicion::QsoAnulados, ListaEdicion::NoEnviadasPorIndicativo,
        ListaEdicion::NoEnviadasPorNumero, ListaEdicion::DeControl})
    edicion_.Lee(l);
  return resultado;
}

ResultadoCruceListas CruceEnCurso::Ejecuta() {
  // The folders the run writes into are listed once and kept up to date as
  // it creates and removes files: finding each new name without regard to
  // case must not read a folder of thousands of logs again.
  const plataforma::ListadosEnMemoria listados;

  // 1. Nothing of an earlier run is left.
  edicion_.DescartaResultadosCruce();
  entradas_ = edicion_.Lista(ListaEdicion::Validas);
  carpeta_validas_ = edicion_.Ruta(ListaEdicion::Validas);

  // 2. Each valid log: with the indexed engine every log is read first,
  // then the logs are crossed by the workers (one per processor the
  // program may use) and taken in list order by this thread; the literal
  // reference crosses one log after another on this thread.
  std::size_t hilos = 0;
  if (metodo_ == MetodoCruce::Indexado) {
    cruce_ = std::make_unique<ListasValidasCruce>(carpeta_validas_, entradas_, datos_);
    if (!entradas_.empty()) {
      hilos = std::min(HilosDeTrabajo(), entradas_.size());
      cruce_->Prepara(hilos, concurso_.Sonda);
    }
  }
  TrabajaEnOrden<LogPreparado>(
      entradas_.size(), hilos, [this](std::size_t k, std::size_t, LogPreparado& p) { PreparaLog(k, p); },
      [this](std::size_t k, LogPreparado& p, const std::string* fallo) { TomaLog(k, p, fallo); });

  // 3.
  ResultadoCruceListas resultado = GuardaListas();
  if (!resultado.NoCruzadas.empty()) progreso_.Fallo(TextoListasNoCruzadas(resultado.NoCruzadas), "ADVERTENCIA");
  // 4.
  progreso_.Paso("FIN PROCESO");
  return resultado;
}

}  // namespace

TipoLista TipoDeLista(std::string_view clave) {
  if (clave == "CHECKLOG" || clave == "CONTROL") return TipoLista::DeControl;
  if (clave == "SERVER-OP" || clave == "GRUPO 2012" || clave == "SWL") return TipoLista::NoCruzada;
  return TipoLista::Cruzada;
}

std::string TextoListasNoCruzadas(const std::vector<ListaNoCruzada>& listas) {
  std::string texto = "No se han podido cruzar estas listas:";
  for (const ListaNoCruzada& l : listas) texto += "\n" + l.Lista + ": " + l.Motivo;
  return texto;
}

ResultadoCruceListas CruzaListas(EdicionConcurso& edicion, ProgresoEtapa& progreso, const ConcursoCruce& concurso,
                                 const OpcionesAnulacion& opciones, MetodoCruce metodo,
                                 const AlCruzarLista& al_cruzar) {
  return CruceEnCurso(edicion, progreso, concurso, opciones, metodo, al_cruzar).Ejecuta();
}

}  // namespace scoring
