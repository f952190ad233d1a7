#pragma once
// Reading a whole file for a test, with open/read: a file that cannot be
// opened, or one whose reading fails half-way (a /proc entry of a process
// that ended in between fails with ESRCH), gives what could be read, never
// an exception. The streams of the standard library throw from the middle
// of a read there.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace soporte {

// What is left to read from a descriptor; stops at the first error. Leaves
// the descriptor open.
inline std::string LeeDescriptor(int fd) {
  std::string texto;
  char trozo[8192];
  for (;;) {
    const ssize_t n = read(fd, trozo, sizeof trozo);
    if (n > 0) {
      texto.append(trozo, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return texto;
}

// The bytes of a file; empty when it cannot be opened.
inline std::string LeeFichero(const std::string& ruta) {
  const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string texto = LeeDescriptor(fd);
  close(fd);
  return texto;
}

}  // namespace soporte
