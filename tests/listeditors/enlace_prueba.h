/*
 * Implements the list editors' link to the main window over plain public members that tests set
 * before building an editor and read back afterwards. Lists are returned by value by Lista and
 * replaced whole by PonLista, so an editor's changes reach the fixture only through PonLista.
 * Campo looks up "table.field" in campos and throws dao::Error 3265 when the key is absent. Bands,
 * modes, option boxes, suffix format and exclusions are plain fields behind their getters and
 * setters. Every field must be set before the editor reads it.
 */
#pragma once
// The main window as the list editors see it, kept in plain containers.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "database/listas_ocultas.h"
#include "listeditors/enlace_list_prov.h"

namespace prueba {

struct EnlacePrueba : listeditors::EnlaceListProv {
  // Any nonzero value puts the editors in view-only mode; the tests use 1.
  int soloConsulta = 0;
  // Indexed by ListaTrabajo. Lista copies an entry out, and PonLista overwrites it whole.
  listas::ListasOcultas listas;
  // Field sizes as the contest database of the current layout has them.
  std::map<std::string, listeditors::DefinicionCampo, std::less<>> campos = {
      {"MultEspeciales.Estacion", {dao::Tipo::Text, 10}}, {"MultEspeciales.Pais", {dao::Tipo::Text, 10}},
      {"MultEspeciales.Distrito", {dao::Tipo::Text, 6}},  {"MultEspeciales.Prefijo", {dao::Tipo::Text, 6}},
      {"MultEspeciales.Provincia", {dao::Tipo::Text, 6}}, {"MultEspeciales.ZonaCQ", {dao::Tipo::Text, 6}},
      {"MultEspeciales.OtrasSiglas", {dao::Tipo::Text, 6}}, {"ListaEspeciales.Estacion", {dao::Tipo::Text, 12}},
      {"ListaEspeciales.Prefijo", {dao::Tipo::Text, 6}},  {"ListaEspeciales.Distrito", {dao::Tipo::Text, 6}},
      {"ListaEspeciales.Provincia", {dao::Tipo::Text, 6}}, {"ListaEspeciales.Banda", {dao::Tipo::Text, 6}},
      {"ListaEspeciales.Modo", {dao::Tipo::Text, 6}},
  };
  // Value-initialised to all false. There are 14 band flags, matching the 14 titles in
  // TituloBanda, and 12 mode flags.
  std::array<bool, 14> bandas{};
  std::array<bool, 12> modos{};

  int ListasSoloConsulta() const override { return soloConsulta; }
  std::vector<std::string> Lista(listas::ListaTrabajo lista) const override { return listas[lista]; }
  void PonLista(listas::ListaTrabajo lista, const std::vector<std::string>& items) override { listas[lista] = items; }
  listeditors::DefinicionCampo Campo(std::string_view tabla, std::string_view campo) const override {
    // The key is the table and field joined by ".", for example "MultEspeciales.Pais".
    auto it = campos.find(std::string(tabla) + "." + std::string(campo));
    // An absent key throws the database engine's error 3265 with its text, which is what Form_Load
    // lets through.
    if (it == campos.end()) throw dao::Error(3265, "Elemento no encontrado en esta colección.");
    return it->second;
  }
  std::string TituloBanda(int i) const override {
    // i is valid from 0 to 13, the same range as bandas.
    static const char* const kTitulos[] = {"1.8", "3.5", "7",  "10",  "14",  "18",   "21",
                                           "24",  "28",  "50", "144", "432", "1296", "27"};
    return kTitulos[i];
  }
  // at() throws std::out_of_range for i outside 0..13 for bands, or outside 0..11 for modes.
  bool BandaMarcada(int i) const override { return bandas.at(static_cast<std::size_t>(i)); }
  bool ModoMarcado(int i) const override { return modos.at(static_cast<std::size_t>(i)); }

  // Option boxes by name, suffix format and exclude-own options.
  std::map<std::string, bool, std::less<>> opciones;
  // Value-initialised; tests overwrite it and compare it after Aceptar.
  listeditors::FormatoSufijo sufijo{};
  listeditors::ExcluirPropios excluir{};
  bool OpcionMarcada(std::string_view n) const override {
    // std::less<> lets the string_view look up the map without building a string.
    auto it = opciones.find(n);
    // A name never set counts as unticked.
    return it != opciones.end() && it->second;
  }
  listeditors::FormatoSufijo Sufijo() const override { return sufijo; }
  void PonSufijo(const listeditors::FormatoSufijo& f) override { sufijo = f; }
  listeditors::ExcluirPropios Exclusiones() const override { return excluir; }
  void PonExclusiones(const listeditors::ExcluirPropios& e) override { excluir = e; }
};

}  // namespace prueba
