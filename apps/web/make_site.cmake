# Writes the lesson's site for a static web server: the page as index.html, with
# the links to its web app manifest and icons in the place of the single page's
# empty icon, the manifest and the service worker, its cache named for the
# version and the contents of the files it keeps. The icons are in SITE/icons
# already.
# Usage: cmake -DPAGE=ballistika.html -DSITE=folder -DSOURCE=web -DVERSION=x.y.z -P make_site.cmake
foreach(variable IN ITEMS PAGE SITE SOURCE VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "usage: cmake -DPAGE=... -DSITE=... -DSOURCE=... -DVERSION=... -P make_site.cmake")
  endif()
endforeach()

set(single_page_icon "<link rel=\"icon\" href=\"data:,\">\n")
file(READ "${PAGE}" page)
file(READ "${SOURCE}/site_head.html" site_head)
string(FIND "${page}" "${single_page_icon}" first)
string(FIND "${page}" "${single_page_icon}" last REVERSE)
if(first EQUAL -1 OR NOT first EQUAL last)
  message(FATAL_ERROR "${PAGE} does not hold its empty icon link exactly once: the site's links have no place")
endif()
string(REPLACE "${single_page_icon}" "${site_head}" index "${page}")
file(WRITE "${SITE}/index.html" "${index}")
file(COPY_FILE "${SOURCE}/manifest.webmanifest" "${SITE}/manifest.webmanifest")

set(contents "")
foreach(kept IN ITEMS index.html manifest.webmanifest icons/icon-192.png icons/icon-512.png)
  file(SHA256 "${SITE}/${kept}" digest)
  string(APPEND contents "${digest}")
endforeach()
string(SHA256 contents "${contents}")
string(SUBSTRING "${contents}" 0 16 contents)
set(CACHE_NAME "ballistika-${VERSION}-${contents}")
configure_file("${SOURCE}/service_worker.js.in" "${SITE}/service-worker.js" @ONLY)
