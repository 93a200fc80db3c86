#!/usr/bin/env bash
# Installs every Debian package that the build and the tests need.
# Non-interactive and idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  ccache                  # the compiler cache, shared by every build of every clone
  g++-multilib            # compile-only check of the 32-bit engine record layout
  libgtest-dev libgmock-dev
  libcups2-dev            # PWG Raster writer and reader
  libpng-dev              # preview pages
  libelf-dev              # reading a module's imports
  nlohmann-json3-dev      # machine-readable plothost output
  libpugixml-dev          # reading SVG drawings
  libjpeg62-turbo-dev     # JPEG images in drawings
  libtiff-dev             # TIFF images plotted as drawings
  libfreetype-dev libfontconfig-dev fonts-dejavu-core  # text in drawings and dialog fonts: outlines, lookup, default font
  libpolyclipping-dev     # clip paths: intersections and unions of outlines
  libmupdf-dev            # PDF drawings: MuPDF's interpreter and its device interface
  libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev libmujs-dev  # what the static MuPDF library links with
  liblz4-dev              # compression of the imaging library's finished tiles
  cups-ipp-utils          # ippeveprinter: the IPP printer of the plot output tests
  dbus-daemon             # the private message bus that ippeveprinter needs in those tests
  fonts-liberation2       # one font with the same metrics for every UI backend's dialog units
  qt6-base-dev            # the windowed UI backend (Qt 6 Widgets)
  xvfb xauth              # a virtual X server for the test of the windowed UI on X11
  # The benchmark against Ghostscript (bench/run.sh, the test bench_quick);
  # the driver and plothost need neither of these.
  ghostscript             # the reference renderer of the benchmark
  time                    # GNU time: wall time, CPU time and peak memory of each run
  linux-perf              # profiles of the benchmark's plots (perf record -g)
  # The fuzz targets (scripts/fuzz.sh): clang with libFuzzer and the sanitizers.
  clang libclang-rt-dev
  valgrind                # the end-to-end plot tests under memcheck (scripts/memcheck.sh)
  # Third-party judges of the drawing readers' tests: PDFs made by other
  # programs (rsvg-convert, ps2pdf of Ghostscript above) and reference
  # renderings of SVG drawings and PDF pages.
  librsvg2-bin            # rsvg-convert
  poppler-utils           # pdftoppm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# As root directly; otherwise through sudo, which must not ask for a password
# and is handed the non-interactive setting that it would otherwise drop.
as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -ne 0 ] && as_root=(sudo -n "${as_root[@]}")
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
