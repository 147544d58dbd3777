#!/usr/bin/env python3
"""The table bench/run.sh ends with: each figure, what it is compared with,
the ratio, the target and whether it is met.

Usage: report.py HSI_BENCH.json PROCESSES.json WINDOW.json [ROWS.json]
       report.py --whole PROCESSES.json   (the whole step's rows alone)
"""
import json
import sys

WORKLOADS = ("photo", "noise", "jpeg")


def medians(bench_json):
    """Median real time in ms of each benchmark of a Google Benchmark JSON file."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    found = {}
    for b in json.load(open(bench_json))["benchmarks"]:
        if b.get("aggregate_name", "median") == "median" and not b.get("error_occurred"):
            found[b["run_name"].removesuffix("/real_time")] = b["real_time"] * scale[b["time_unit"]]
    return found


rows = []


def row(figure, value, unit, against=None, target=None, limit=None, absolute=None):
    """`limit` bounds value / against; `absolute` bounds value itself."""
    ratio = value / against if against else None
    met = ""
    if limit is not None and ratio is not None:
        met = "yes" if ratio <= limit else "NO"
    if absolute is not None:
        met = "yes" if value <= absolute else "NO"
    rows.append((figure, f"{value:.3f} {unit}", f"{against:.3f} {unit}" if against else "",
                 f"{ratio:.3f}" if ratio is not None else "", target or "", met))


# The targets of the forms of `whole`: against the floor, max(decode, write),
# and against djpeg's decode.
WHOLE_TARGETS = {
    "float64": (1.25, None),
    "float32": (None, 1.3),
    "planes h": (None, None),
    "planes i": (None, 1.1),
}


def whole_rows(w):
    """Each form of `whole` against its floor and against djpeg; its memory."""
    ms, rss = w["median_s"], w["peak_rss_kib"]
    djpeg = ms["djpeg"] * 1e3
    for form, (floor_limit, djpeg_limit) in WHOLE_TARGETS.items():
        ours, write = ms[f"whole {form}"] * 1e3, ms[f"floor {form}"] * 1e3
        row(f"whole {form}: its files written alone (floor program)", write, "ms", djpeg, "(the write)")
        row(f"whole {form} vs max(decode, write)", ours, "ms", max(djpeg, write),
            f"<= {floor_limit}x floor" if floor_limit else "(reported)", floor_limit)
        row(f"whole {form} vs djpeg -dct float", ours, "ms", djpeg,
            f"<= {djpeg_limit}x djpeg" if djpeg_limit else "(reported)", djpeg_limit)
        row(f"whole {form}: peak RSS", rss[f"whole {form}"] / 1024, "MiB", None, "< 64 MiB", absolute=64)
    row("whole float64 vs convert -colorspace HSI", ms["whole float64"] * 1e3, "ms", ms["magick"] * 1e3,
        "<= 0.4x ImageMagick", 0.4)


def spread(w):
    """Every process of the whole step's rounds: fastest, median, slowest."""
    lines = [f"whole step, {len(next(iter(w['runs_s'].values())))} interleaved rounds (ms): fastest, median, slowest"]
    for name, runs in w["runs_s"].items():
        runs = sorted(r * 1e3 for r in runs)
        lines.append(f"  {name:<18} {runs[0]:8.1f} {runs[len(runs) // 2]:8.1f} {runs[-1]:8.1f}")
    return "\n".join(lines)


def table():
    header = ("figure", "measured", "compared with", "ratio", "target", "met")
    widths = [max(len(r[k]) for r in rows + [header]) for k in range(len(header))]
    for r in [header] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(r, widths)).rstrip())


def main():
    if sys.argv[1] == "--whole":
        whole = json.load(open(sys.argv[2]))["whole"]
        whole_rows(whole)
        table()
        print()
        print(spread(whole))
        return
    bench, processes, window = medians(sys.argv[1]), json.load(open(sys.argv[2])), json.load(open(sys.argv[3]))
    first = processes["first_calls_ms"]
    for w in WORKLOADS:
        if f"Forward/Fast/{w}" not in bench:
            continue
        row(f"forward: ConvertRgbToHsi + PaintHueView, {w}", bench[f"Forward/Fast/{w}"], "ms",
            bench[f"Forward/Baseline/{w}"], "<= 0.3x baseline", 0.3)
        row(f"inverse: ConvertHsiToRgb + PaintReconstructionView, {w}", bench[f"Inverse/Fast/{w}"], "ms",
            bench[f"Inverse/Baseline/{w}"], "<= 0.3x baseline", 0.3)
        row(f"inverse, {w}, the same picture again", bench[f"Inverse/FastSamePicture/{w}"], "ms",
            bench[f"Inverse/Baseline/{w}"], "(cache warm)")
    for w in WORKLOADS:
        for click in ("Forward", "Inverse"):
            if f"FirstCall/{click}/Fast/{w}" in first:
                row(f"{click.lower()}, {w}, first call of a process", first[f"FirstCall/{click}/Fast/{w}"], "ms",
                    first[f"FirstCall/{click}/Baseline/{w}"], "(reported)")
    for name, ms in sorted(bench.items()):
        if name.startswith("Load/"):
            row(name, ms, "ms")
    for picture, o in processes["open"].items():
        # A progressive file must be read whole: its figures are reported, not bounded.
        whole = picture.startswith("progressive")
        row(f"hsi-cli open {picture} vs djpeg -dct float", o["open_s"] * 1e3, "ms", o["djpeg_s"] * 1e3,
            "(read whole)" if whole else "<= 0.2x djpeg", None if whole else 0.2)
        row(f"hsi-cli open {picture}: peak RSS", o["peak_rss_kib"] / 1024, "MiB", None,
            "(reported)" if whole else "< 40 MiB", absolute=None if whole else 40)
    row("window: start until visible", window["visible_s"] * 1e3, "ms")
    row("window: start until painted", window["painted_s"] * 1e3, "ms")
    row("window: start until a click is answered", window["answered_s"] * 1e3, "ms", None, "<= 300 ms",
        absolute=300)
    row("hsi-cli readout (start-up and one cheap step)", processes["readout_s"] * 1e3, "ms", None, "<= 50 ms",
        absolute=50)
    if "whole" in processes:
        whole_rows(processes["whole"])
    if len(sys.argv) > 4:
        r = json.load(open(sys.argv[4]))
        # Throughput: OpenCV's time over ours is our share of its megapixels a second.
        row("whole's conversion alone, MP/s (one thread)", r["megapixels"] / r["ours_s"], "MP/s",
            r["megapixels"] / r["opencv_s"], ">= 0.5x OpenCV RGB2HSV")
        rows[-1] = rows[-1][:5] + ("yes" if r["opencv_s"] / r["ours_s"] >= 0.5 else "NO",)
        if "float32_s" in r:
            row("whole's conversion alone, --float32, MP/s", r["megapixels"] / r["float32_s"], "MP/s", None,
                "(reported)")
            row("whole's conversion alone, --planes i, MP/s", r["megapixels"] / r["intensity_s"], "MP/s", None,
                "(reported)")

    table()
    if "whole" in processes:
        print()
        print(spread(processes["whole"]))


if __name__ == "__main__":
    main()
