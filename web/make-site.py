#!/usr/bin/env python3
"""Puts the page, manifest, icons and service worker beside the built game in SITE, the service
worker versioned by a hash of every file it caches: web/make-site.py WEBDIR SITE."""
import hashlib
import json
import shutil
import subprocess
import sys
from pathlib import Path

web, site = Path(sys.argv[1]), Path(sys.argv[2])
for name in ["index.html", "manifest.webmanifest"]:
    shutil.copy2(web / name, site / name)
shutil.copytree(web / "icons", site / "icons", dirs_exist_ok=True)
# The icons in 256 colours, as the sprites: a quarter of the size.
for icon in (site / "icons").glob("*.png"):
    subprocess.run(["pngquant", "--force", "--strip", "--speed", "1", "--output", str(icon), str(icon)],
                   check=True)
files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
               if p.is_file() and p.name != "sw.js")
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
worker = (web / "sw.js").read_text()
worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
(site / "sw.js").write_text(worker)
