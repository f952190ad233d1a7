// Peak memory of reading the notes of the error-answer bound
// (RespuestasDeError.txt) when the file has grown: 2,000,000 notes older
// than the hour (about 77 MB) with a few of the hour among them, and the
// same with a line of 64 MB. The reading is done in a child process of its
// own, which prints its peak resident memory: it stays at the program's own
// size whatever the size of the file.
//   bench_limite_respuestas_memoria
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "mail/limite_respuestas.h"
#include "soporte/procesos.h"

namespace fs = std::filesystem;

namespace {

void Mide(const char* nombre, const std::string& carpeta, std::size_t linea_larga) {
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  const std::string ruta = carpeta + "/" + mail::kNombreLimiteRespuestas;
  const std::time_t ahora = std::time(nullptr);
  {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return;
    for (int i = 0; i < 2000000; ++i) {
      const bool vigente = i % 100000 == 0;
      std::fprintf(f, "%lld participante%07d@concurso.example.org\r\n",
                   static_cast<long long>(vigente ? ahora - 60 : ahora - mail::kPeriodoLimite - i), i);
      if (linea_larga && i == 1000000) {
        const std::string relleno(1 << 20, 'x');
        for (std::size_t n = 0; n < linea_larga; n += relleno.size()) std::fwrite(relleno.data(), 1, relleno.size(), f);
        std::fputs("\r\n", f);
      }
    }
    std::fclose(f);
  }
  const double mib = 1024.0 * 1024.0;
  const double tamano = static_cast<double>(fs::file_size(ruta)) / mib;
  std::fflush(nullptr);
  const pid_t hijo = soporte::Bifurca();
  if (hijo == 0) {
    mail::LimiteRespuestas limite(carpeta);
    const bool permite = limite.Permite("participante0000000@concurso.example.org", ahora);
    std::fflush(nullptr);
    _exit(permite ? 0 : 3);
  }
  int estado = 0;
  rusage uso{};
  wait4(hijo, &estado, 0, &uso);
  const double pico = static_cast<double>(uso.ru_maxrss) * 1024.0 / mib;
  std::printf("%-32s fichero %7.1f MiB  pico %7.1f MiB  quedan %6.1f KiB  %s\n", nombre, tamano, pico,
              fs::exists(ruta) ? static_cast<double>(fs::file_size(ruta)) / 1024.0 : 0.0,
              WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? "bien" : "MAL");
  fs::remove_all(carpeta);
}

}  // namespace

int main() {
  const std::string carpeta =
      fs::temp_directory_path().string() + "/bench_limite_respuestas." + std::to_string(getpid());
  Mide("2.000.000 notas", carpeta, 0);
  Mide("2.000.000 notas y linea de 64 MB", carpeta, 64u * 1024 * 1024);
  return 0;
}
