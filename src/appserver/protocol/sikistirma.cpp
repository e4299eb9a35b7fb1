/*
 * Chooses a compression from the caller's Accept-Encoding header and compresses a buffer with
 * brotli or gzip in one call. kodlamaSec turns the header into an acceptance flag per encoding,
 * kodlamaAdi gives the matching Content-Encoding value, and sikistir fills an output string.
 * sikistir reports failure so the caller can send the data plain instead.
 */
#include "sikistirma.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ks {

namespace {

// Quality 5 and gzip level 6 give most of the saving for a fraction of the
// time the top levels take (a 145 KB search answer in about a millisecond).
constexpr int kBrotliKalitesi = 5;
constexpr int kGzipSeviyesi = 6;

std::string kirp(std::string s)
{
    // The character is passed as unsigned char because isspace is undefined for negative values.
    const auto bosMu = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), bosMu));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), bosMu).base(), s.end());
    return s;
}

}  // namespace

Kodlama kodlamaSec(const std::string &kabul)
{
    // For each: named in the header, and accepted (q above zero).
    bool brAdli = false, br = false, gzipAdli = false, gzip = false, yildiz = false;
    size_t bas = 0;
    // The loop runs while bas <= size, so an empty header still yields one empty item; "gzip,
    // br;q=0" yields "gzip" and " br;q=0".
    while (bas <= kabul.size()) {
        size_t son = kabul.find(',', bas);
        if (son == std::string::npos)
            son = kabul.size();
        std::string oge = kabul.substr(bas, son - bas);
        bas = son + 1;
        double q = 1.0;
        const size_t nokta = oge.find(';');
        if (nokta != std::string::npos) {
            std::string p = kirp(oge.substr(nokta + 1));
            std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            // Only a q parameter changes q, so "q=0.5" gives 0.5. Text after "q=" that is no
            // number gives 0 and so counts as refused.
            if (p.rfind("q=", 0) == 0)
                q = std::strtod(p.c_str() + 2, nullptr);
            oge = oge.substr(0, nokta);
        }
        oge = kirp(oge);
        std::transform(oge.begin(), oge.end(), oge.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const bool olur = q > 0;
        if (oge == "br") {
            brAdli = true;
            br = olur;
        } else if (oge == "gzip" || oge == "x-gzip") {
            gzipAdli = true;
            gzip = olur;
        } else if (oge == "*") {
            yildiz = olur;
        }
        // The last item ends at the string's end; breaking here stops bas from running past it.
        if (son == kabul.size())
            break;
    }
    // "*" accepts what the header does not name otherwise; the names it
    // lists keep their own answer.
    if (br || (yildiz && !brAdli))
        return Kodlama::Brotli;
    // For "br;q=0, *", br is named and refused, but "*" covers the unnamed gzip, so the answer is
    // Gzip. For "gzip;q=0, *", "*" covers br, so the answer is Brotli.
    if (gzip || (yildiz && !gzipAdli))
        return Kodlama::Gzip;
    return Kodlama::Yok;
}

const char *kodlamaAdi(Kodlama k)
{
    switch (k) {
    case Kodlama::Brotli: return "br";
    case Kodlama::Gzip: return "gzip";
    case Kodlama::Yok: break;
    }
    return "";
}

bool sikistir(Kodlama k, const char *veri, size_t boy, std::string &cikti)
{
    if (k == Kodlama::Brotli) {
        size_t n = BrotliEncoderMaxCompressedSize(boy);
        cikti.resize(n);
        // n == 0 means the input is too large to bound; on success, BrotliEncoderCompress rewrites
        // n to the bytes actually written.
        if (n == 0 || !BrotliEncoderCompress(kBrotliKalitesi, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, boy,
                                            reinterpret_cast<const uint8_t *>(veri), &n,
                                            reinterpret_cast<uint8_t *>(cikti.data())))
            return false;
        cikti.resize(n);
        return true;
    }
    if (k != Kodlama::Gzip)
        return false;
    z_stream z{};
    // 15 + 16: a gzip wrapper, not zlib's own.
    if (deflateInit2(&z, kGzipSeviyesi, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // The buffer is sized so that the single Z_FINISH call below can write the whole stream at
    // once.
    cikti.resize(deflateBound(&z, uLong(boy)) + 32);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(veri));
    z.avail_in = uInt(boy);
    z.next_out = reinterpret_cast<Bytef *>(cikti.data());
    z.avail_out = uInt(cikti.size());
    const int r = deflate(&z, Z_FINISH);
    const size_t yazilan = z.total_out;
    deflateEnd(&z);
    // Any result but Z_STREAM_END means the stream did not finish, and the state has already been
    // freed by deflateEnd.
    if (r != Z_STREAM_END)
        return false;
    cikti.resize(yazilan);
    return true;
}

}  // namespace ks
