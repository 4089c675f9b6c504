#pragma once
// JPEG files made in the test rather than kept in the tree: a photo's shape with an EXIF
// orientation, a file padded to any size, and a progressive file whose last scan repeats as
// often as an attacker likes (each repeat a pass over every coefficient of the picture).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// libjpeg's header expects size_t and FILE to be declared first.
#include <jpeglib.h>

namespace jpeg_fixtures {

using Bytes = std::vector<std::uint8_t>;

struct Spec {
    int width = 64, height = 48;
    int orientation = 0;         // EXIF orientation to write, 0: no EXIF block
    std::size_t padTo = 0;       // comment blocks until the file has at least this many bytes
    bool progressive = false;    // a script of first scans only: DC, then each component's AC
    bool encoderScript = false;  // progressive with the encoder's own script (10 scans in colour)
    bool grey = false;
    int quality = 90;
};

// The top-left quarter red, the rest blue: where it lands shows how the picture was turned.
inline Bytes Make(const Spec& spec) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(spec.width);
    c.image_height = static_cast<JDIMENSION>(spec.height);
    c.input_components = spec.grey ? 1 : 3;
    c.in_color_space = spec.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, spec.quality, TRUE);
    // Every scan at full precision, so a repeated scan reads as any other and warns of nothing.
    static jpeg_scan_info scans[4];
    if (spec.progressive) {
        const int n = c.input_components;
        scans[0] = {n, {0, 1, 2, 0}, 0, 0, 0, 0};
        for (int k = 0; k < n; ++k) scans[1 + k] = {1, {k, 0, 0, 0}, 1, 63, 0, 0};
        c.scan_info = scans;
        c.num_scans = 1 + n;
    }
    if (spec.encoderScript) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    if (spec.orientation > 0) {
        const std::uint8_t exif[] = {
            'E',  'x',  'i', 'f', 0, 0, 'M', 'M', 0, 42,
            0,    0,    0,   8,  // TIFF header
            0,    1,             // one entry
            0x01, 0x12, 0,   3,   0, 0, 0,   1,   0, static_cast<std::uint8_t>(spec.orientation),
            0,    0,    0,   0,   0, 0};  // no next block
        jpeg_write_marker(&c, JPEG_APP0 + 1, exif, sizeof exif);
    }
    if (spec.padTo > 0) {
        std::vector<JOCTET> comment(65533, 'x');
        for (std::size_t written = 0; written < spec.padTo; written += comment.size() + 4)
            jpeg_write_marker(&c, JPEG_COM, comment.data(), static_cast<unsigned>(comment.size()));
    }
    // Two kinds of row: through the red quarter and below it.
    const std::size_t channels = static_cast<std::size_t>(c.input_components);
    std::vector<unsigned char> rows[2];
    for (int kind = 0; kind < 2; ++kind) {
        rows[kind].resize(static_cast<std::size_t>(spec.width) * channels);
        for (int x = 0; x < spec.width; ++x) {
            const bool red = kind == 0 && x < spec.width / 2;
            unsigned char* p = &rows[kind][static_cast<std::size_t>(x) * channels];
            if (channels == 1) {
                p[0] = red ? 230 : 40;
            } else {
                p[0] = red ? 230 : 20;
                p[1] = 30;
                p[2] = red ? 20 : 220;
            }
        }
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = rows[static_cast<int>(c.next_scanline) < spec.height / 2 ? 0 : 1].data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

// The file with its last scan (from its start-of-scan marker to the end-of-image marker) repeated
// until it has `scans` scans in all.
inline Bytes WithScans(const Bytes& file, int scans) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 2; i + 1 < file.size(); ++i)
        if (file[i] == 0xff && file[i + 1] == 0xda) starts.push_back(i);
    if (starts.empty() || file.size() < 2) return file;
    const std::size_t last = starts.back(), end = file.size() - 2;  // before the end marker
    Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
    for (int k = static_cast<int>(starts.size()); k < scans; ++k)
        out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(last),
                   file.begin() + static_cast<std::ptrdiff_t>(end));
    out.insert(out.end(), {0xff, 0xd9});
    return out;
}

}  // namespace jpeg_fixtures
