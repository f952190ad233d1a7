/*
 * Defines the grid editor for special-station multipliers: each row has seven key columns
 * (station, country, district, prefix, province, CQ zone, other call signs) where "*" is a
 * wildcard, followed by a points column. ReglasSalida runs when a cell is left and clears the keys
 * a typed value rules out. Before a row is accepted, VerificaMultiplicador calls AjustaComodines
 * to keep a single key, then checks that one key remains and that the points are a positive
 * number.
 */
#include "listeditors/mult_especiales.h"

#include <vector>

#include "listeditors/numeros.h"

namespace listeditors {
namespace {

// The loops treat columns 0 to 6 of a row as the keys compared against "*".
constexpr int kClaves = 7;
const char* const kTituloMult = "VERIFICAR MULTIPLICADORES ESTACIONES ESPECIALES";

}  // namespace

DefinicionEditor EditorMultEspeciales::Definicion() {
  DefinicionEditor d;
  using enum listas::ListaTrabajo;
  d.listas = {ListaEstMultEsp,        ListaPaisMultEsp,   ListaDistritoMultEsp, ListaPrefijoMultEsp,
              ListaProvinciasMultEsp, ListaZonaCqMultEsp, ListaOtrosMultEsp,    ListaPuntosMultEsp};
  d.columnas = {"Estacion", "Pais", "Distrito", "Prefijo", "Provincia", "ZonaCQ", "OtrasSiglas", "Puntos"};
  d.tabla = "MultEspeciales";
  // Table fields in table order, which puts Prefijo before Distrito, unlike columnas and
  // ordenIntro.
  d.camposTabla = {"Estacion", "Pais", "Prefijo", "Distrito", "Provincia", "ZonaCQ", "OtrasSiglas"};
  d.longitudFija = 2;
  d.longitudSerie = 10;
  d.numeroLineas = 15;
  // A new row starts with every key as a wildcard and its points empty.
  d.filaNueva = {"*", "*", "*", "*", "*", "*", "*", ""};
  d.ordenIntro = {Estacion, Pais, Distrito, Prefijo, Provincia, ZonaCQ, OtrasSiglas, Puntos};
  d.primeraCelda = Estacion;
  return d;
}

EditorMultEspeciales::EditorMultEspeciales(EnlaceListas& principal) : EditorCuadricula(principal, Definicion()) {}

void EditorMultEspeciales::ReglasSalida(int fila, int columna) {
  std::string& texto = CeldaEditable(fila, columna);
  if (columna == Puntos) {
    // An empty points cell becomes "*", which VerificaMultiplicador then rejects as not numeric.
    if (texto.empty()) texto = "*";
    return;
  }
  // With no line state the cell keeps what was typed, even when empty.
  if (EstadoLinea.empty()) return;
  if (texto.empty()) texto = "*";
  if (texto == "*") return;
  std::vector<int> otras;
  // A value in Pais, Distrito or Prefijo clears the other two of these, Estacion and ZonaCQ, but
  // leaves Provincia and OtrasSiglas; a value in any other column clears every other key.
  switch (columna) {
    case Pais: otras = {Estacion, Distrito, Prefijo, ZonaCQ}; break;
    case Distrito: otras = {Estacion, Pais, Prefijo, ZonaCQ}; break;
    case Prefijo: otras = {Estacion, Pais, Distrito, ZonaCQ}; break;
    default: otras = {Estacion, Pais, Distrito, Prefijo, Provincia, ZonaCQ, OtrasSiglas}; break;
  }
  for (int c : otras)
    if (c != columna) CeldaEditable(fila, c) = "*";
}

void EditorMultEspeciales::AjustaComodines(int Linea) {
  // The first key that is not "*" wins: once it has set the others to "*", later iterations skip
  // them. Example: Pais "EA" and Provincia "M" leave only Pais.
  for (int c = 0; c < kClaves; ++c) {
    if (Celda(Linea, c) == "*") continue;
    for (int otra = 0; otra < kClaves; ++otra)
      if (otra != c) CeldaEditable(Linea, otra) = "*";
  }
}

bool EditorMultEspeciales::VerificaMultiplicador() {
  // LineaActual counts from 1, while cell rows count from 0.
  const int fila = LineaActual - 1;
  AjustaComodines(fila);
  bool todas = true;
  // After AjustaComodines at most one key is set, so this catches a row with none.
  for (int c = 0; c < kClaves; ++c) todas = todas && Celda(fila, c) == "*";
  if (todas) {
    Mensaje("La configuración no es correcta ", kTituloMult, plataforma::Icono::Error);
    PonFoco(Foco::EnCelda(fila, Estacion));
    return false;
  }
  const std::string& puntos = Celda(fila, Puntos);
  if (puntos.empty()) {
    Mensaje("Faltan los MULTIPLICADORES", kTituloMult, plataforma::Icono::Error);
    PonFoco(Foco::EnCelda(fila, Puntos));
    return false;
  }
  if (EsNumeroPositivo(puntos)) return true;
  Mensaje("El valor del MULTIPLICADOR debe ser númerico y mayor de 0", kTituloMult, plataforma::Icono::Error);
  PonFoco(Foco::EnCelda(fila, Puntos));
  return false;
}

}  // namespace listeditors
