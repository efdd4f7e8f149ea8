# The Debian packages the game needs, and the installer the setup scripts share. The car pictures
# are rendered by POV-Ray, their outlines drawn through Mesa's off-screen OpenGL.
BUILD_PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  libcairo2-dev libpng-dev libfreetype-dev nlohmann-json3-dev fonts-dejavu-core
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libcpp-httplib-dev libhiredis-dev libssl-dev
  povray libosmesa6-dev
)
# What building the Debian package needs besides (dpkg-shlibdeps finds its dependencies).
PACKAGE_PACKAGES=(dpkg-dev file)
# What the end-to-end tests of the real window and of the package need besides, the ARMv8
# checksum's test (a cross compiler and qemu), and the score service's tests on Redis.
TEST_PACKAGES=(xvfb xauth xdotool imagemagick clang-14 libclang-rt-14-dev
  "${PACKAGE_PACKAGES[@]}" lintian appstream desktop-file-utils man-db
  g++-aarch64-linux-gnu qemu-user redis-server)
# What the benchmarks need besides (bench/run.sh): strace counts a tap's system calls; the score
# service's load benchmark runs on Redis beside raw redis-benchmark, and finds free ports with
# Python.
BENCH_PACKAGES=(strace redis-server redis-tools python3)
# What the browser build needs: the compiler, the picture, font and sound encoders (and the sound
# decoders of the listening check), the site's server, and for its tests the browsers that
# playwright-core and puppeteer-core drive (npm installs those two itself).
WEB_PACKAGES=(emscripten webp woff2 opus-tools lame python3 python3-fonttools chromium firefox-esr)

# Installs the packages that are missing, as root (through sudo when not root).
install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The browser build's tools, and npm where the machine has none (a Node.js of its own may bring it).
install_web_tools() {
  install_packages "${WEB_PACKAGES[@]}"
  command -v npm >/dev/null || install_packages npm
}

# playwright-core and puppeteer-core for the browser tests, as the lock file pins them; neither
# downloads a browser.
install_web_test_modules() {
  local folder=tests/web
  [ "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ] && return 0
  (cd "$folder" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}
