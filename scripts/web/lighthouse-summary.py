#!/usr/bin/env python3
"""Summarises Lighthouse reports (JSON): each score and figure's median over the runs, with its range,
and the audits that did not pass in the last run."""
import json
import statistics
import sys

FIGURES = [
    ("first-contentful-paint", "first contentful paint", 1000, "s"),
    ("largest-contentful-paint", "largest contentful paint", 1000, "s"),
    ("speed-index", "speed index", 1000, "s"),
    ("interactive", "time to interactive", 1000, "s"),
    ("total-blocking-time", "total blocking time", 1, "ms"),
    ("cumulative-layout-shift", "cumulative layout shift", 1, ""),
    ("total-byte-weight", "transferred", 1024 * 1024, "MiB"),
]


def spread(values, digits):
    median = statistics.median(values)
    return f"{median:.{digits}f} (range {min(values):.{digits}f}-{max(values):.{digits}f})"


def main():
    reports = []
    for path in sys.argv[1:]:
        with open(path) as f:
            reports.append(json.load(f))
    if not reports:
        sys.exit("lighthouse-summary: no reports")
    print(f"Lighthouse {reports[0]['lighthouseVersion']}, {reports[0]['configSettings']['formFactor']} profile, "
          f"{len(reports)} runs of {reports[0]['finalDisplayedUrl']}: median (range)")
    for key in ("performance", "accessibility", "best-practices"):
        print(f"  {key:<26} {spread([r['categories'][key]['score'] for r in reports], 2)}")
    for key, what, scale, unit in FIGURES:
        values = [r["audits"][key]["numericValue"] / scale for r in reports if key in r["audits"]]
        if values:
            print(f"  {what:<26} {spread(values, 3 if unit in ('', 'MiB') else 2)} {unit}")
    last = reports[-1]
    requests = last["audits"].get("network-requests", {}).get("details", {}).get("items", [])
    if requests:
        print("  requests of the last run (transferred bytes):")
        for item in requests:
            print(f"    {item.get('transferSize', 0):>9}  {item['url'].rsplit('/', 1)[-1] or '/'}")
    # The long tasks of the last run, as Lighthouse has them under its 4x slower CPU: what the total
    # blocking time is made of (each counts its time over 50 ms).
    tasks = last["audits"].get("long-tasks", {}).get("details", {}).get("items", [])
    if tasks:
        print("  long main-thread tasks of the last run (ms, at ms after the start):")
        for item in sorted(tasks, key=lambda t: t.get("startTime", 0)):
            print(f"    {item['duration']:>7.0f}  at {item.get('startTime', 0):>6.0f}  {item['url'].rsplit('/', 1)[-1]}")
    failing = []
    for key in ("performance", "accessibility", "best-practices"):
        for ref in last["categories"][key]["auditRefs"]:
            audit = last["audits"][ref["id"]]
            if ref.get("weight", 0) > 0 and audit.get("score") is not None and audit["score"] < 1:
                failing.append(f"{key}: {audit['id']} ({audit['score']}) {audit.get('displayValue', '')}".rstrip())
    if failing:
        print("  audits not passed in the last run:")
        for line in failing:
            print(f"    {line}")


if __name__ == "__main__":
    main()
