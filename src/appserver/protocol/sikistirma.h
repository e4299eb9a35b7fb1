// Compression of answers on the remote-method port. httplib compresses only
// the content types it lists, and "application/json; charset=utf-8" is not
// one of them; its brotli encoder also runs at the slowest quality. Answers
// are compressed here instead, at levels a busy server can afford.
#pragma once

#include <string>

namespace ks {

enum class Kodlama { Yok, Gzip, Brotli };

// Answers up to this size go out as they are: compressing them saves less on
// the line than it costs.
constexpr size_t kSikistirmaEsigi = 1024;

// The encoding to use for a caller's Accept-Encoding header: brotli before
// gzip, neither when the caller lists none or refuses both with q=0.
Kodlama kodlamaSec(const std::string &kabul);

// The value of Content-Encoding for `k` ("" for Yok).
const char *kodlamaAdi(Kodlama k);

// `veri` compressed with `k`; false when the encoder fails (the caller then
// sends it plain).
bool sikistir(Kodlama k, const char *veri, size_t boy, std::string &cikti);

}  // namespace ks
