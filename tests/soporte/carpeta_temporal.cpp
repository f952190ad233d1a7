/*
 * Makes a uniquely named scratch directory under the system temp directory, builds paths inside
 * it, writes and reads files there, and deletes the whole tree on destruction.
 */
#include "soporte/carpeta_temporal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include "soporte/ficheros.h"

namespace fs = std::filesystem;

namespace soporte {

CarpetaTemporal::CarpetaTemporal() {
  std::string plantilla = (fs::temp_directory_path() / "trovalis-XXXXXX").string();
  // `mkdtemp` rewrites the XXXXXX in place, which is why the template's own buffer is passed. A
  // failure throws.
  if (!mkdtemp(plantilla.data())) throw std::runtime_error("no se puede crear la carpeta temporal");
  ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ec;
  // The `error_code` overload keeps the destructor from throwing.
  fs::remove_all(ruta_, ec);
}

std::string CarpetaTemporal::En(std::string_view relativa) const {
  return ruta_ + "/" + std::string(relativa);
}

void CarpetaTemporal::EscribeBytes(std::string_view relativa, std::string_view bytes) const {
  const fs::path p = En(relativa);
  // Missing parent directories are created first, so nested relative paths can be written.
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CarpetaTemporal::LeeBytes(std::string_view relativa) const { return LeeFichero(En(relativa)); }

void CarpetaTemporal::CreaCarpeta(std::string_view relativa) const {
  fs::create_directories(En(relativa));
}

}  // namespace soporte
