#pragma once
// A file's bytes handed on piece by piece: the encoders make them while the
// writer writes them, so that a large picture is not held a second time as a
// file in memory.
#include <functional>
#include <span>

namespace wb::datei {

// Takes the next piece; false once it could not be written, and the maker
// stops.
using Senke = std::function<bool(std::span<const unsigned char>)>;

// Makes a file's content, handing it to the sink piece by piece. Returns 0,
// or why it could not make it as an errno value (ENOMEM; EFBIG: too large
// for its format). After a refused piece its value does not matter.
using Erzeuger = std::function<int(const Senke&)>;

}  // namespace wb::datei
