# Sourced by the SDK checks: pixels of uncompressed 24- and 32-bit BMP files.

# The little-endian integer of $3 bytes at offset $2 of file $1; $4 = d for signed.
bmp_int() { od -An -t"${4:-u}$3" -j "$2" -N "$3" "$1" | tr -d ' \n'; }

# "width height" of the bitmap.
bmp_size() {
    local height
    height=$(bmp_int "$1" 22 4 d)
    echo "$(bmp_int "$1" 18 4 d) ${height#-}"
}

# The pixel (x, y), counted from the top-left corner, as RRGGBB.
bmp_pixel() {
    local file=$1 x=$2 y=$3 offset width height bpp row
    [ "$(head -c 2 "$file")" = BM ] || { echo "not a BMP file: $file" >&2; return 1; }
    offset=$(bmp_int "$file" 10 4)
    width=$(bmp_int "$file" 18 4 d)
    height=$(bmp_int "$file" 22 4 d)
    bpp=$(bmp_int "$file" 28 2)
    if [ "$(bmp_int "$file" 30 4)" -ne 0 ] || { [ "$bpp" -ne 24 ] && [ "$bpp" -ne 32 ]; }; then
        echo "not an uncompressed 24- or 32-bit BMP file: $file" >&2
        return 1
    fi
    # Rows run bottom-up for a positive height, each padded to 4 bytes.
    row=$y
    [ "$height" -lt 0 ] || row=$((height - 1 - y))
    od -An -tu1 -N 3 -j $((offset + row * ((width * bpp / 8 + 3) / 4 * 4) + x * bpp / 8)) "$file" |
        awk '{ printf "%02X%02X%02X\n", $3, $2, $1 }'
}
