#!/usr/bin/env python3
"""Process-level figures for bench/run.sh, as JSON on stdout.

Usage: processes.py BIN_DIR BASELINE.jpg PROGRESSIVE.jpg
       processes.py --whole BIN_DIR BASELINE.jpg   (the whole step's figures alone)

- each first-click benchmark of hsi_bench alone in fresh processes (the only
  way a first call is first), the baseline's and the fast one's alternating;
- `hsi-cli open FILE` against `djpeg -dct float FILE >/dev/null`, wall time,
  alternating run by run, and hsi-cli's peak resident memory (through GNU
  time, see peak_rss_kib);
- `hsi-cli readout`, a step that costs nothing but the start-up;
- `hsi-cli whole BASELINE.jpg DIR` (DIR on tmpfs) as float64, --float32,
  --planes h and --planes i, each beside its floor: the same files written
  and committed by hsi_bench_write_floor into the same folder; and
  `djpeg -dct float -outfile /dev/null` and ImageMagick's `convert
  -colorspace HSI null:`; all interleaved, in a shuffled order each round,
  with the peak resident memory of each `whole`.
Each figure is the median of many runs; the machine may be busy.
"""
import json
import os
import random
import shutil
import struct
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_CALL_RUNS = 9
OPEN_RUNS = 15
READOUT_RUNS = 25
WHOLE_RUNS = 11
# The forms of `whole` measured: options, and what its floor writes (the
# precision of H and S, the planes).
WHOLE_FORMS = {
    "float64": ([], "f8", "hsi"),
    "float32": (["--float32"], "f4", "hsi"),
    "planes h": (["--planes", "h"], "f8", "h"),
    "planes i": (["--planes", "i"], "f8", "i"),
}
# ImageMagick itself: a wrapper earlier on PATH would add its own start-up.
MAGICK = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
GNU_TIME = "/usr/bin/time"


def run(argv, env=None):
    """Wall seconds of one process, output discarded."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdout=null, stderr=subprocess.PIPE, env=env)
        _, status = os.waitpid(child.pid, 0)
        elapsed = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        error = child.stderr.read().decode(errors="replace")
        child.stderr.close()
    if child.returncode != 0:
        sys.exit(f"{' '.join(argv)} failed ({child.returncode}): {error}")
    return elapsed


def peak_rss_kib(argv, runs=3):
    """The largest peak resident memory (KiB) of a few runs, as GNU time reads it.
    Not wait4's of a child of this process: the child starts as a copy of the
    Python interpreter, and the kernel keeps that copy's size as the high-water
    mark across exec, so every program would seem to take the interpreter's
    18 MiB. time's own copy is small."""
    peak = 0
    with tempfile.NamedTemporaryFile(mode="r") as out:
        for _ in range(runs):
            subprocess.run([GNU_TIME, "-f", "%M", "-o", out.name, *argv], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            out.seek(0)
            peak = max(peak, int(out.read().split()[-1]))
    return peak


def first_call_ms(bench, name):
    """One fresh hsi_bench process timing the first click `name` alone."""
    result = subprocess.run([bench, f"--benchmark_filter=^{name}/", "--benchmark_format=json"],
                            capture_output=True, text=True, check=True)
    runs = json.loads(result.stdout)["benchmarks"]
    if len(runs) != 1 or runs[0].get("error_occurred"):
        sys.exit(f"first call {name}: {runs}")
    return runs[0]["real_time"]


def first_calls(bench):
    figures = {}
    for workload in ("photo", "noise", "jpeg"):
        for click in ("Forward", "Inverse"):
            names = [f"FirstCall/{click}/{kind}/{workload}" for kind in ("Baseline", "Fast")]
            times = {name: [] for name in names}
            for _ in range(FIRST_CALL_RUNS):
                for name in names:
                    times[name].append(first_call_ms(bench, name))
            for name in names:
                figures[name] = statistics.median(times[name])
    return figures


def open_against_djpeg(cli, picture):
    ours, djpeg = [], []
    for _ in range(OPEN_RUNS):
        ours.append(run([cli, "open", picture]))
        djpeg.append(run(["djpeg", "-dct", "float", picture]))
    return {"open_s": statistics.median(ours), "djpeg_s": statistics.median(djpeg),
            "peak_rss_kib": peak_rss_kib([cli, "open", picture]),
            "open_runs_s": ours, "djpeg_runs_s": djpeg}


def jpeg_size(picture):
    """Width and height from a JPEG's start-of-frame marker."""
    data = open(picture, "rb").read()
    at = 2
    while at < len(data):
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    sys.exit(f"no frame in {picture}")


def whole_against_others(cli, floor, picture):
    """Each form of `whole` into a folder on tmpfs, beside the floor that writes
    its files into the same folder, djpeg and ImageMagick: one round runs
    each once, in a shuffled order."""
    width, height = jpeg_size(picture)
    root = tempfile.mkdtemp(prefix="hsi-bench-whole-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    commands = {"djpeg": ["djpeg", "-dct", "float", "-outfile", os.devnull, picture],
                "magick": [MAGICK, picture, "-colorspace", "HSI", "null:"]}
    for form, (options, precision, planes) in WHOLE_FORMS.items():
        out = os.path.join(root, form.replace(" ", "-"))
        os.mkdir(out)
        commands[f"whole {form}"] = [cli, *options, "whole", picture, out]
        commands[f"floor {form}"] = [floor, str(width), str(height), out, precision, planes]
    runs = {name: [] for name in commands}
    order = list(commands)
    shuffle = random.Random(1)
    try:
        for _ in range(WHOLE_RUNS):
            shuffle.shuffle(order)
            for name in order:
                runs[name].append(run(commands[name]))
        rss = {name: peak_rss_kib(argv) for name, argv in commands.items() if name.startswith("whole")}
    finally:
        shutil.rmtree(root)
    return {"width": width, "height": height,
            "median_s": {name: statistics.median(r) for name, r in runs.items()},
            "peak_rss_kib": rss, "runs_s": runs}


def main():
    if sys.argv[1] == "--whole":
        bin_dir, baseline = sys.argv[2:4]
        whole = whole_against_others(os.path.join(bin_dir, "hsi-cli"), os.path.join(bin_dir, "hsi_bench_write_floor"),
                                     baseline)
        json.dump({"whole": whole}, sys.stdout, indent=1)
        return
    bin_dir, baseline, progressive = sys.argv[1:4]
    bench, cli = os.path.join(bin_dir, "hsi_bench"), os.path.join(bin_dir, "hsi-cli")
    floor = os.path.join(bin_dir, "hsi_bench_write_floor")
    os.environ["HSI_BENCH_PICTURES"] = baseline
    figures = {"first_calls_ms": first_calls(bench)}
    figures["open"] = {os.path.basename(p): open_against_djpeg(cli, p) for p in (baseline, progressive)}
    readout = [run([cli, "readout"]) for _ in range(READOUT_RUNS)]
    figures["readout_s"] = statistics.median(readout)
    figures["whole"] = whole_against_others(cli, floor, baseline)
    json.dump(figures, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
