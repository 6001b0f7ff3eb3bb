// Plays the phone version in headless Chromium by touch: a phone's screen with touch emulation, the
// level played through real touch events (the game's own autoplayer only says where the finger goes),
// the win screen photographed and tapped, the page reloaded and the saved level checked. Then the web
// app: its manifest and icons, level 1 played again with the server gone (from what the service worker
// kept), a second build written in place (with dist.py, from the page in --page, default web/page) and
// picked up whole on the next start with the saved level kept, the pauses (hidden, sideways), a host
// without the isolation headers whose second start runs the game with threads, and the first picture and
// first playable frame of a first visit over a slow network (reported, not judged).
//
//   node browser-test.mjs --dist web/dist --modules DIR [--out DIR] [--throttle N] [--level N] [--timeout S]
//                         [--fixed-frame] [--profile FILE] [--threads 0|1] [--js-flags FLAGS] [--page DIR]
//                         [--trace FILE]
//
// The page is served by ./serve-web's server (scripts/web/serve.py) from a copy of --dist, cross-origin
// isolated, so it runs the variant with threads; --threads 0 has the
// main run (the level, the reload) run the single-threaded one. One of the pages that follow (storage
// refused) is served without isolation and so runs the single-threaded one: both are always played.
// With --throttle the page's workers (the physics thread) are slowed as much as its own thread, where
// the system allows it (see throttleWorkers), and the page's own thread is kept from the machine's other
// programs, whose moments on its core the throttling would multiply (see favourThrottledThreads).
// Every page is opened with "test-hooks" (the touch player brings them along), without which the game
// tells the page nothing after its frames.
// --fixed-frame has every frame advance the game by 1/60 s, so that the work timed per frame is that of a
// frame at 60 frames a second even where the emulated GPU holds the page below that.
// --profile records the page's main thread from the slides before each roll to its end into FILE (a
// .cpuprofile for Chromium's tools; the last roll, each earlier one into FILE.N for roll N) and prints the
// functions that took the most time of their own.
// --trace records each roll in a Chromium trace (the last one into FILE) and prints the page's main thread's
// task time per animation frame, the browser's own work included; with it, --throttle is Chromium's
// throttling alone, without the helpers below that change threads' priorities and cores.
// --js-flags hands FLAGS to the browser's script engine: "--no-wasm-lazy-compilation" compiles all of the
// game's code as the page loads, where the browser otherwise compiles each function when first called
// (as a level's first roll calls many), to tell that cost from the game's own.
//   node browser-test.mjs --dist web/dist --modules DIR --bench BALLS [--throttle N] [--cpu]
//
// --bench measures drawing instead: the drawing benchmark's scene (BALLS shaded balls, a board, a canvas)
// for five seconds, through the GPU (or, with --cpu, the CPU rasterizer), and prints the game's own work
// per frame and the frame rate.
import { createRequire } from "module";
import { spawn, spawnSync } from "child_process";
import { cpSync, mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "fs";
import { cpus, tmpdir } from "os";
import { join, resolve } from "path";

const options = { dist: "", page: "", trace: "", modules: "", out: ".", throttle: 1, level: 0, timeout: 240, bench: 0, cpu: false,
                  fixedFrame: false, profile: "", threads: 1, "js-flags": "" };
// The help is the comment at the top of this file.
function usage() {
  const text = readFileSync(new URL(import.meta.url), "utf8").split("\n");
  return text.slice(0, text.findIndex((line) => !line.startsWith("//"))).map((line) => line.replace(/^\/\/ ?/, "")).join("\n");
}
function usageError(text) {
  console.error(`browser-test.mjs: ${text} (--help lists the options)`);
  process.exit(2);
}
for (let i = 2; i < process.argv.length; i++) {
  const arg = process.argv[i];
  const key = arg.replace(/^--/, "");
  if (arg === "--help" || arg === "-h") {
    console.log(usage());
    process.exit(0);
  } else if (key === "cpu") options.cpu = true;
  else if (key === "fixed-frame") options.fixedFrame = true;
  else if (!arg.startsWith("--") || !(key in options)) usageError(`unknown option ${arg}`);
  else if (i + 1 >= process.argv.length) usageError(`${arg} needs a value`);
  else options[key] = process.argv[++i];
}
if (!options.dist || !options.modules) usageError("--dist and --modules are needed");
// The page's own files, which a second build is written from.
if (!options.page) options.page = join(new URL(".", import.meta.url).pathname, "..", "..", "web", "page");
const require = createRequire(resolve(options.modules) + "/");
const puppeteer = require("puppeteer-core");

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const started = Date.now();
const say = (text) => console.log(`  [${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
function fail(text) {
  console.error(`web test: FAILED: ${text}`);
  process.exitCode = 1;
  throw new Error(text);
}

// The built page, served by ./serve-web's server on a free port of 127.0.0.1: cross-origin isolated, as a
// host must serve it for the variant with threads, or (isolated false) as a host that cannot send those
// headers. It is served from a copy of the folder, which the update check below rewrites in place.
const here = new URL(".", import.meta.url).pathname;
async function serve(folder, isolated, port = 0) {
  const child = spawn("python3", [join(here, "serve.py"), folder, "--port", String(port), "--quiet", ...(isolated ? [] : ["--no-isolation"])],
                      { stdio: ["ignore", "pipe", "inherit"] });
  const line = await new Promise((ok, no) => {
    child.stdout.once("data", (d) => ok(String(d)));
    child.once("exit", (code) => no(new Error(`serve.py ended (${code})`)));
  });
  const url = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
  if (!url) throw new Error(`serve.py said: ${line}`);
  const stopped = new Promise((ok) => child.once("exit", ok));
  return { url: url[1], port: Number(/:(\d+)\//.exec(url[1])[1]), close: () => { child.kill(); return stopped; } };
}

// Which variant a page runs: the script the page chose and the wasm it fetched.
async function expectVariant(page, what, threaded) {
  const want = threaded ? "app-threads" : "app";
  const ran = await page.evaluate((want) => ({
    isolated: self.crossOriginIsolated === true,
    script: window.Module.rollwayVariant + ".js",
    // The wasm it fetched, by the name the build gives it (app.1a2b3c4d5e.wasm is app.wasm).
    wasm: performance.getEntriesByType("resource").map((e) => e.name.replace(/^.*\//, "")).filter((n) => n.endsWith(".wasm"))
      .map((n) => (n === window.ROLLWAY_BUILD.files[want + ".wasm"].url ? want + ".wasm" : n)).join(", "),
  }), want);
  if (ran.script !== `${want}.js` || ran.wasm !== `${want}.wasm`)
    fail(`${what}: the page ran ${ran.script} (${ran.wasm}), not ${want}.js (cross-origin isolated: ${ran.isolated})`);
  return ran;
}

// Writes a recorded profile and prints the functions with the most time of their own.
function saveProfile(recorded, roll) {
  // Roll N into FILE.N, and into FILE, which so holds the last roll.
  writeFileSync(`${options.profile}.${roll}`, JSON.stringify(recorded));
  writeFileSync(options.profile, JSON.stringify(recorded));
  const byNode = new Map(recorded.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const gaps = recorded.timeDeltas || [];
  (recorded.samples || []).forEach((id, i) => {
    const name = byNode.get(id).callFrame.functionName || "(anonymous)";
    self.set(name, (self.get(name) || 0) + (gaps[i + 1] || 0));
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0) || 1;
  console.log(`web test: profile of roll ${roll} written to ${options.profile}; most time of their own:`);
  [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 30).forEach(([name, us]) =>
    console.log(`  ${(100 * us / total).toFixed(1).padStart(5)} %  ${name}`));
}

// Chromium's CPU throttling slows the page's own thread only: it leaves its workers at full speed, and
// refuses to throttle a worker's own target ("only supported for pages"). A CPU quota on the workers'
// threads does not do either: the scheduler lets a thread that runs a millisecond a frame run at full
// speed. So the page's worker threads (the physics thread among them) are held to one core, on which a
// helper at real-time priority takes (rate - 1) / rate of the time in slices of a fraction of a
// millisecond, as Chromium pauses the page's own thread. It needs the right to real-time priority (root);
// without it the workers run at full speed, and the report says so.
const SLOWER_CORE = `
import os, sys, time
core, rate, tids = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
os.sched_setaffinity(0, {core})
os.sched_setscheduler(0, os.SCHED_FIFO, os.sched_param(2))
# The workers at a real-time priority under the helper's, so that no other program takes their share.
for tid in tids:
    os.sched_setaffinity(int(tid), {core})
    os.sched_setscheduler(int(tid), os.SCHED_FIFO | os.SCHED_RESET_ON_FORK, os.sched_param(1))
print("ready", flush=True)
parent = os.getppid()
while os.getppid() == parent:
    start = time.perf_counter()
    time.sleep(0.0002)
    end = time.perf_counter()
    until = end + (rate - 1) * (end - start)
    while time.perf_counter() < until:
        pass
`;
// The threads of the browser's processes whose names match: each as { process, thread }.
function browserThreads(browserPid, name) {
  const parents = new Map();
  for (const p of readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${p}/stat`, "utf8");
      const parent = stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1];
      parents.set(parent, [...(parents.get(parent) || []), p]);
    } catch { /* gone */ }
  }
  const threads = [];
  for (const todo = [String(browserPid)]; todo.length;) {
    const p = todo.pop();
    todo.push(...(parents.get(p) || []));
    try {
      for (const t of readdirSync(`/proc/${p}/task`))
        if (name.test(readFileSync(`/proc/${p}/task/${t}/comm`, "utf8"))) threads.push({ process: p, thread: t });
    } catch { /* gone */ }
  }
  return threads;
}
let slowerCore = null;
async function throttleWorkers(browserPid, rate) {
  const threads = browserThreads(browserPid, /^DedicatedWorker/).map((t) => t.thread);
  if (!threads.length) return "none running";
  const core = cpus().length - 1;
  const { helper, complaint } = await startHelper(SLOWER_CORE, [core, rate, ...threads]);
  if (!helper) return `not throttled (${complaint})`;
  slowerCore = helper;
  return `throttled ${rate}x on core ${core} (${threads.length} worker threads)`;
}
// Runs a helper script in python3 and waits for the first line it prints, which says it is ready; if it
// ends before, the last line of its complaint says why.
async function startHelper(script, args) {
  const helper = spawn("python3", ["-c", script, ...args.map(String)], { stdio: ["ignore", "pipe", "pipe"] });
  let complaint = "";
  helper.stderr.on("data", (d) => { complaint += d; });
  const ready = await new Promise((ok) => {
    helper.stdout.once("data", () => ok(true));
    helper.once("close", () => ok(false));
    helper.once("error", () => ok(false));
  });
  if (ready) return { helper, complaint: "" };
  return { helper: null, complaint: complaint.trim().split("\n").pop() || "no python3" };
}
// Chromium's throttling times how long the page's thread ran and then pauses it rate - 1 times as long, so
// a moment the machine gives the thread's core to another program (the emulated GPU's threads, a build)
// comes back multiplied by the rate. A phone's own programs do not take the core that way. So while a
// page is throttled, its thread and Chromium's throttling thread run at real-time priority, each on a
// core of its own next to the workers' core; the page's work is paused as much as before. It needs the
// same right as the workers' helper. Each argument pair is a thread and its core.
const FAVOUR = `
import os, sys
# Without the right to real-time priority this fails here, and the report says so.
os.sched_setscheduler(0, os.SCHED_FIFO, os.sched_param(1))
os.sched_setscheduler(0, os.SCHED_OTHER, os.sched_param(0))
for tid, core in zip(sys.argv[1::2], sys.argv[2::2]):
    try:
        os.sched_setaffinity(int(tid), {int(core)})
        # Threads it starts later run as usual.
        os.sched_setscheduler(int(tid), os.SCHED_FIFO | os.SCHED_RESET_ON_FORK, os.sched_param(1))
    except ProcessLookupError:
        pass
print("ready", flush=True)
`;
let favouring = null;
// Favours the throttled pages' threads now and, every half second, those of pages throttled later.
async function favourThrottledThreads(browserPid) {
  const cores = cpus().length;
  if (favouring || cores < 4) return favouring ? "already" : "not favoured (too few cores)";
  const done = new Set();
  const favour = async (always) => {
    const fresh = browserThreads(browserPid, /^CPUThrottling/).filter((t) => !done.has(t.thread));
    if (!fresh.length && !always) return "";
    fresh.forEach((t) => done.add(t.thread));
    const { complaint } = await startHelper(FAVOUR, fresh.flatMap((t) => [t.thread, cores - 3, t.process, cores - 2]));
    return complaint;
  };
  const complaint = await favour(true);
  if (complaint) return `not favoured (${complaint})`;
  favouring = setInterval(favour, 500);
  return `at real-time priority on cores ${cores - 2} and ${cores - 3}`;
}
function releaseFavoured() {
  clearInterval(favouring);
  favouring = null;
}
function releaseWorkers() {
  if (slowerCore) slowerCore.kill();
  slowerCore = null;
}

function summary(values) {
  if (!values.length) return { median: NaN, p95: NaN, p99: NaN, max: NaN };
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
  return { median: at(0.5), p95: at(0.95), p99: at(0.99), max: sorted[sorted.length - 1] };
}

// The game's work in a roll's frames: the whole frame and its parts, and the slowest frames with theirs.
function reportRollWork(frames) {
  const ms = (x) => x.toFixed(2);
  const parts = ["fixed steps", "update", "draw"];
  const whole = summary(frames.map((f) => f.ms));
  const over = frames.filter((f) => f.ms > 10);
  // Of those, the frames that spent over 2 ms waiting for the physics thread.
  const waiting = over.filter((f) => f.phases && f.phases.length > 5 && f.phases[5] > 2).length;
  console.log(`  the whole frame: median ${ms(whole.median)}, 95th percentile ${ms(whole.p95)}, 99th ${ms(whole.p99)}, ` +
              `slowest ${ms(whole.max)} ms; ${over.length} of ${frames.length} frames over 10 ms` +
              (waiting ? ` (${waiting} of them waited over 2 ms for the physics thread)` : ""));
  parts.forEach((name, i) => {
    const part = summary(frames.filter((f) => f.phases).map((f) => f.phases[i]));
    console.log(`  ${name}: median ${ms(part.median)}, 95th percentile ${ms(part.p95)}, slowest ${ms(part.max)} ms`);
  });
  // With threads: the physics thread's time on the step each frame finished, and how long the main thread
  // waited for it (part of the fixed steps), over the frames that finished one.
  const threaded = frames.filter((f) => f.phases && f.phases.length > 5 && f.phases[4] > 0);
  if (threaded.length) {
    const thread = summary(threaded.map((f) => f.phases[4]));
    const waited = summary(threaded.map((f) => f.phases[5]));
    console.log(`  the physics thread: median ${ms(thread.median)}, 95th percentile ${ms(thread.p95)}, slowest ${ms(thread.max)} ms; ` +
                `the main thread waiting for it: median ${ms(waited.median)}, 95th percentile ${ms(waited.p95)}, ` +
                `slowest ${ms(waited.max)} ms (${threaded.length} frames finished a step there)`);
  } else {
    console.log("  the physics thread: no step ran on it");
  }
  const described = (f) => `#${f.i} ${ms(f.ms)} (` +
      (f.phases ? `${ms(f.phases[0])} / ${ms(f.phases[1])} / ${ms(f.phases[2])}, ${f.phases[3]} steps` +
                  (f.phases[5] > 0 ? `, waited ${ms(f.phases[5])} for a step of ${ms(f.phases[4])}` : "") : "?") + ")";
  const numbered = frames.map((f, i) => ({ ...f, i }));
  const slowest = [...numbered].sort((a, b) => b.ms - a.ms).slice(0, 5);
  console.log("  slowest frames: " + slowest.map(described).join(", "));
  // The first frame closes the track and makes the first ball: the code it calls runs for the first time.
  if (numbered.length) console.log(`  the first frame: ${described(numbered[0])}`);
}

// The whole main thread's work per animation frame in a trace: every task the page's main thread ran
// (the game's frame, the browser's own work, garbage collection), summed from one animation frame to the
// next, as a phone's frame budget sees it.
function reportTracedFrames(trace, roll) {
  const events = trace.traceEvents || trace;
  const frames = events.filter((e) => e.name === "FireAnimationFrame" && e.ph === "X");
  if (!frames.length) {
    console.log(`web test: the trace of roll ${roll} holds no animation frame`);
    return;
  }
  // The page's main thread is the one that ran its animation frames.
  const counts = new Map();
  frames.forEach((e) => counts.set(`${e.pid}/${e.tid}`, (counts.get(`${e.pid}/${e.tid}`) || 0) + 1));
  const main = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
  const on = (e) => `${e.pid}/${e.tid}` === main;
  const starts = frames.filter(on).map((e) => e.ts).sort((a, b) => a - b);
  const tasks = events.filter((e) => e.name === "RunTask" && e.ph === "X" && on(e)).sort((a, b) => a.ts - b.ts);
  const work = new Array(Math.max(0, starts.length - 1)).fill(0);
  let k = 0;
  for (const task of tasks) {
    while (k + 1 < starts.length && task.ts >= starts[k + 1]) k++;
    if (task.ts >= starts[0] && k < work.length) work[k] += task.dur / 1000;
  }
  const all = summary(work);
  console.log(`web test: roll ${roll}, the main thread's tasks per animation frame (trace written to ${options.trace}): ` +
              `median ${all.median.toFixed(2)}, 95th percentile ${all.p95.toFixed(2)}, 99th ${all.p99.toFixed(2)}, ` +
              `slowest ${all.max.toFixed(2)} ms over ${work.length} frames`);
}

// Chromium throttles the CPU by pausing the page's thread now and then, so a steady load timed under
// throttling varies from frame to frame by itself. This times a load that never varies, sized to the
// given time under the same throttling, so that the game's spread can be read against it.
async function steadyLoadUnderThrottling(browser, throttle, targetMs) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await page.goto("about:blank");
  await page.evaluate(() => {
    const a = new Float64Array(10000).map((_, i) => (i * 7919) % 1000);
    window.steadyUnit = () => { let s = 0; for (let i = 0; i < a.length; i++) s += Math.sqrt(a[i] + s * 1e-9); return s; };
    window.steadyRun = (units, seconds) => new Promise((done) => {
      const times = [], until = performance.now() + seconds * 1000;
      let sink = 0;
      const frame = () => {
        const t0 = performance.now();
        for (let u = 0; u < units; u++) sink += window.steadyUnit();
        times.push(performance.now() - t0);
        if (performance.now() < until) requestAnimationFrame(frame); else done({ times, sink });
      };
      requestAnimationFrame(frame);
    });
  });
  const probe = await page.evaluate(() => window.steadyRun(20, 2));
  const perUnit = summary(probe.times).median / 20;
  const units = Math.max(1, Math.round(targetMs / throttle / perUnit));
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  // As long as a roll, so that its frames over 10 ms tell how often throttling and the host alone make one.
  const run = await page.evaluate((n) => window.steadyRun(n, 30), units);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await page.close();
  return { ...summary(run.times), frames: run.times.length, over: run.times.filter((t) => t > 10).length };
}

// Where the canvas is on the page, and its pixels per CSS pixel.
const canvasBoxOf = (page) => page.evaluate(() => {
  const c = document.getElementById("canvas");
  const r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
});
// Performs the touches the page's touch player asked for ({type, x, y} in canvas pixels).
async function relayTouches(cdp, box, touches) {
  for (const t of touches) {
    const x = box.left + t.x * box.sx, y = box.top + t.y * box.sy;
    await cdp.send("Input.dispatchTouchEvent", {
      type: t.type === "start" ? "touchStart" : t.type === "move" ? "touchMove" : "touchEnd",
      touchPoints: t.type === "end" ? [] : [{ x, y, id: 1 }],
    });
  }
}
const gameReady = (page, what) =>
  page.waitForFunction(() => window.rollwayStats && window.rollwayStats.ready && window.Module.rollwayPlayer,
                       { timeout: 90000 }).catch(() => fail(`${what}: the game did not start within 90 s`));
const PHONE = { viewport: { width: 412, height: 892, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true } };
// Plays the page's level with its touch player to the end; its result.
async function playByTouch(page, what) {
  const cdp = await page.createCDPSession();
  const box = await canvasBoxOf(page);
  const deadline = Date.now() + Number(options.timeout) * 1000;
  for (;;) {
    const s = await page.evaluate(() => ({ touches: window.Module.rollwayTouches.splice(0), phase: window.Module.rollwayPlayer.phase }));
    await relayTouches(cdp, box, s.touches);
    if (["won", "lost", "stuck"].includes(s.phase)) return s.phase;
    if (Date.now() > deadline) fail(`${what}: no result within ${options.timeout} s (player ${s.phase})`);
    await sleep(s.touches.length ? 0 : 10);
  }
}

// The manifest the page names, as Chromium reads it: no errors, the fields an installed game needs, and
// icons (192 and 512 px, one maskable, the apple-touch-icon) that load at their sizes.
async function checkManifest(page) {
  const cdp = await page.createCDPSession();
  const { url, errors, data } = await cdp.send("Page.getAppManifest");
  if (!url || !data) fail("the page names no manifest");
  if (errors.length) fail(`the manifest has errors: ${errors.map((e) => e.message).join("; ")}`);
  const m = JSON.parse(data);
  const want = { name: "Rollway", short_name: "Rollway", orientation: "portrait", theme_color: "#2B2D42",
                 background_color: "#2B2D42" };
  for (const [key, value] of Object.entries(want))
    if (m[key] !== value) fail(`the manifest's ${key} is ${JSON.stringify(m[key])}, not ${JSON.stringify(value)}`);
  if (!["fullscreen", "standalone"].includes(m.display)) fail(`the manifest's display is ${m.display}`);
  const icons = await page.evaluate(async (manifestUrl, list) => {
    const touchIcon = document.querySelector('link[rel="apple-touch-icon"]');
    const all = [...list, { src: touchIcon ? touchIcon.href : "", sizes: "180x180", purpose: "apple-touch-icon" }];
    return Promise.all(all.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, manifestUrl).href;
      const loaded = await image.decode().then(() => true, () => false);
      return { ...icon, loaded, size: `${image.naturalWidth}x${image.naturalHeight}` };
    }));
  }, url, m.icons || []);
  for (const [size, purpose] of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"], ["180x180", "apple-touch-icon"]]) {
    const icon = icons.find((i) => i.sizes === size && (i.purpose || "any").split(" ").includes(purpose));
    if (!icon) fail(`the manifest has no ${purpose} icon of ${size}`);
    if (!icon.loaded || icon.size !== size) fail(`the ${purpose} icon ${icon.src} does not load at ${size} (${icon.size})`);
  }
  const meta = await page.evaluate(() => (document.querySelector('meta[name="theme-color"]') || {}).content);
  if (meta !== m.theme_color) fail(`the page's theme-color ${meta} is not the manifest's ${m.theme_color}`);
  return `${m.icons.length} icons, display ${m.display}`;
}

// Waits until the service worker has kept the page's build for offline play.
async function buildKept(page, what) {
  const id = await page.evaluate(() => window.ROLLWAY_BUILD.id);
  await page.waitForFunction((build) => window.rollwayKept === build, { timeout: 60000 }, id)
    .catch(() => fail(`${what}: the service worker did not keep build ${id}`));
  return id;
}

// A second build of the same game, written in place over the served folder as ./build-web writes one: the
// same files with the script of each variant changed by a comment, so that their names change.
function deploySecondBuild(folder, build) {
  const sources = mkdtempSync(join(tmpdir(), "rollway-second-"));
  const game = ["app.js", "app.wasm", "app.data", "app-threads.js", "app-threads.wasm", "app-threads.worker.js"];
  const args = [join(here, "dist.py"), "--page", options.page, "--out", folder];
  for (const name of game) {
    const path = join(sources, name);
    cpSync(join(folder, build.files[name].url), path);
    if (name.endsWith(".js")) writeFileSync(path, readFileSync(path, "utf8") + "\n// the second build\n");
    args.push(`${name}=${path}`);
  }
  const made = spawnSync("python3", args, { encoding: "utf8" });
  rmSync(sources, { recursive: true, force: true });
  if (made.status !== 0) fail(`dist.py could not write the second build: ${made.stderr}`);
  return /build (\w+)/.exec(made.stdout)[1];
}

const served = mkdtempSync(join(tmpdir(), "rollway-served-"));
cpSync(options.dist, served, { recursive: true });
let server = await serve(served, true);
const base = server.url;
const plainServer = await serve(served, false);
const plainBase = plainServer.url;
const profile = mkdtempSync(join(tmpdir(), "rollway-chromium-"));
const browser = await puppeteer.launch({
  executablePath: process.env.ROLLWAY_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding", "--mute-audio",
         ...(options["js-flags"] ? [`--js-flags=${options["js-flags"]}`] : [])],
});
let result = 1;
try {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  // A mid-range phone: 412 x 892 CSS pixels at 2.625, a 1080 x 2340 canvas, touch only.
  await page.emulate({
    viewport: { width: 412, height: 892, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
  });
  const cdp = await page.createCDPSession();
  const canvasBox = async () => canvasBoxOf(page);
  const touch = async (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const ready = async (what) => gameReady(page, what);

  const threaded = Number(options.threads) !== 0;
  const choice = threaded ? "" : "threads=0";
  if (Number(options.bench) > 0) {
    await page.goto(`${base}?test-hooks&scene=drawing-bench&balls=${Number(options.bench)}${options.cpu ? "&cpu" : ""}${choice ? "&" + choice : ""}`);
    await ready("the drawing benchmark");
    if (Number(options.throttle) > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: Number(options.throttle) });
    await sleep(1000);
    const before = await page.evaluate(() => ({ frames: rollwayStats.frames, now: performance.now() }));
    await sleep(5000);
    const after = await page.evaluate(() => ({ frames: rollwayStats.frames, now: performance.now(),
                                               recent: rollwayStats.recent.slice(), w: rollwayStats.width, h: rollwayStats.height }));
    const frames = after.frames - before.frames;
    const work = summary(after.recent.slice(-frames));
    console.log(`web bench: ${options.bench} shaded balls, a board and a canvas at ${after.w} x ${after.h}, drawn on the ` +
                `${options.cpu ? "CPU" : "GPU"}, CPU throttled ${options.throttle}x: ${(frames / ((after.now - before.now) / 1000)).toFixed(1)} ` +
                `frames/s; the game's own work per frame: median ${work.median.toFixed(2)} ms, 95th percentile ${work.p95.toFixed(2)} ms`);
    result = 0;
    throw null;
  }

  const query = "?touch-player" + (options.level ? `&level=${options.level}` : "") + (options.fixedFrame ? "&fixed-frame" : "") +
                (choice ? "&" + choice : "");
  // An audio context made before the page's first touch starts suspended, as a phone's browser makes it.
  await page.evaluateOnNewDocument(() => {
    const Plain = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Plain {
      constructor(...args) {
        super(...args);
        if (!navigator.userActivation || !navigator.userActivation.hasBeenActive) this.suspend();
      }
    };
  });
  // Counts what the game asks of the phone's vibration motor; the browser's own vibrate still runs.
  await page.evaluateOnNewDocument(() => {
    window.rollwayVibrations = 0;
    const vibrate = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => false;
    navigator.vibrate = (pattern) => { window.rollwayVibrations++; return vibrate(pattern); };
  });
  await page.goto(base + query);
  await ready("first load");
  const variant = await expectVariant(page, "first load", threaded);
  console.log(`web test: running ${variant.script} and ${variant.wasm} (cross-origin isolated: ${variant.isolated}, ` +
              `${page.workers().length} workers)`);
  const firstState = await page.evaluate(() => ({ ...window.Module.rollwayPlayer, w: rollwayStats.width, h: rollwayStats.height }));
  say(`page up: canvas ${firstState.w} x ${firstState.h}, saved level ${firstState.savedLevel}`);
  const levelPlayed = firstState.savedLevel;
  // A phone's browser lets sound start only after a touch, and the page resumes the game's audio on the
  // first one. Headless, sound is never held back; so an audio context the page makes before a touch
  // starts suspended here (see above), as a phone would hold it, and the game's own audio code runs as on
  // a phone.
  const audioBefore = await page.evaluate(() => {
    const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    return context ? context.state : "not opened yet";
  });
  if (audioBefore === "running") fail("the audio is running before any touch");
  if (Number(options.throttle) > 1) {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: Number(options.throttle) });
    if (options.trace) {
      say(`CPU throttled ${options.throttle}x by Chromium alone (no thread's priority or core is changed)`);
    } else {
      say(`CPU throttled ${options.throttle}x; the page's workers: ${await throttleWorkers(browser.process().pid, Number(options.throttle))}`);
      say(`the page's thread and Chromium's throttling thread: ${await favourThrottledThreads(browser.process().pid)}`);
    }
  }

  // Perform the player's touches as they come; time the frames while the balls roll.
  let box = await canvasBox();
  let phase = "";
  // Each roll (one a step): its frames, its time and the game's work in each of its frames.
  const rolls = [];
  let lastFrames = 0;
  // Every frame the page reported while the level was played.
  const seen = [];
  let profiling = false;
  let tracing = false;
  let audioChecked = false;
  // Whether the page held a screen wake lock while the balls rolled.
  let awakeInRoll = false;
  const deadline = Date.now() + Number(options.timeout) * 1000;
  for (;;) {
    const s = await page.evaluate(() => {
      const M = window.Module;
      const touches = M.rollwayTouches.splice(0);
      const st = window.rollwayStats;
      const from = Math.max(0, st.recent.length - (st.frames - (M.__seen || 0)));
      // Each with its number among all the page's frames.
      const first = st.frames - st.recent.length;
      const fresh = st.recent.slice(from).map((ms, i) => ({ n: first + from + i, ms, phases: st.phases[from + i] }));
      M.__seen = st.frames;
      return { touches, player: M.rollwayPlayer, frames: st.frames, now: performance.now(), fresh, awake: window.rollwayAwake() };
    });
    await relayTouches(cdp, box, s.touches);
    if (s.player.phase !== phase) {
      const before = phase;
      phase = s.player.phase;
      say(`player: ${phase}${s.player.failure ? " (" + s.player.failure + ")" : ""}`);
      const last = rolls[rolls.length - 1];
      if (last && !last.end) last.end = { frames: s.frames, now: s.now };
      if (phase === "rolling") rolls.push({ start: { frames: s.frames, now: s.now }, work: [] });
      // From the wait for a slide that may start a roll, so that the roll's first frame is in it.
      if (options.profile && ["waiting for a slide", "rolling"].includes(phase) && !profiling) {
        profiling = true;
        await cdp.send("Profiler.enable");
        await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
        await cdp.send("Profiler.start");
      } else if (profiling && before === "rolling" && phase !== "rolling") {
        profiling = false;
        await saveProfile((await cdp.send("Profiler.stop")).profile, rolls.length);
      }
      // Each roll in a trace of its own; the last one is kept.
      if (options.trace && phase === "rolling" && !tracing) {
        tracing = true;
        await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] });
      } else if (tracing && before === "rolling" && phase !== "rolling") {
        tracing = false;
        const trace = Buffer.from(await page.tracing.stop());
        writeFileSync(options.trace, trace);
        reportTracedFrames(JSON.parse(trace.toString("utf8")), rolls.length);
      }
    }
    seen.push(...s.fresh);
    // By the roll the finger has touched the page: the sound must be playing.
    if (phase === "rolling" && !audioChecked) {
      audioChecked = true;
      const audio = await page.evaluate(() => ((window.Module.SDL2 && window.Module.SDL2.audioContext) || {}).state || "never opened");
      say(`audio after the first touches: ${audio}`);
      if (audio !== "running") fail(`the audio is ${audio} after the first touches, not running`);
    }
    if (phase === "rolling" && s.awake) awakeInRoll = true;
    lastFrames = s.frames;
    if (["won", "lost", "stuck"].includes(phase)) break;
    if (Date.now() > deadline) fail(`no result within ${options.timeout} s (player ${phase}, ${lastFrames} frames)`);
    // Each of the driver's calls is a task on the page's main thread. While the balls roll there are no
    // touches to give, and the page keeps its last 600 frames' figures: asked ten times a second, the
    // driver's own tasks weigh little in the frames it measures.
    await sleep(s.touches.length ? 0 : phase === "rolling" ? 100 : 10);
  }
  const tally = await page.evaluate(() => window.Module.rollwayPlayer);
  say(`result: ${phase}, ${tally.stars} stars, ${tally.collected} of ${tally.required} balls collected, ${tally.lost} off the track`);
  const memory = await page.evaluate(() => window.Module.HEAP8 ? window.Module.HEAP8.buffer.byteLength : 0);
  say(`the game's memory after the level: ${(memory / 1048576).toFixed(0)} MB`);
  if (phase !== "won") fail(`the level was not won: ${phase}`);
  const wakeLock = await page.evaluate(() => ({ offered: !!navigator.wakeLock, now: window.rollwayAwake() }));
  if (wakeLock.offered && !awakeInRoll) fail("the page held no wake lock while the balls rolled");
  if (wakeLock.now) fail("the page still holds its wake lock after the roll");
  say(wakeLock.offered ? "the screen was kept on during the roll, and let go after it" : "the browser offers no wake lock");
  const vibrations = await page.evaluate(() => window.rollwayVibrations);
  say(`the phone was asked to vibrate ${vibrations} times`);
  if (!vibrations) fail("the game never vibrated the phone");
  if (Number(options.throttle) > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  releaseWorkers();

  // A roll's frames are those from the frame its phase began in to the one the next phase began in.
  const history = tally.history || [];
  const bounds = history.flatMap((h, k) => (h.phase === "rolling" && k + 1 < history.length
                                              ? [[h.frame, history[k + 1].frame]] : []));
  rolls.forEach((roll, i) => {
    if (!roll.end || !bounds[i]) return;
    roll.work = seen.filter((f) => f.n >= bounds[i][0] && f.n < bounds[i][1]);
    const seconds = (roll.end.now - roll.start.now) / 1000;
    const fps = (roll.end.frames - roll.start.frames) / seconds;
    const work = summary(roll.work.map((f) => f.ms));
    console.log(`web test: roll ${i + 1} of level ${levelPlayed}: ${seconds.toFixed(1)} s at ${fps.toFixed(1)} frames/s ` +
                `(CPU throttled ${options.throttle}x, canvas ${firstState.w} x ${firstState.h}); the game's own work ` +
                `per frame: median ${work.median.toFixed(2)} ms, 95th percentile ${work.p95.toFixed(2)} ms`);
    reportRollWork(roll.work);
  });
  // Of the rolls' median frame, and of their 95th and 99th percentiles, whose frames are the ones that a
  // pause of the thread most easily takes over 10 ms.
  const rolled = rolls.flatMap((roll) => (roll.end ? roll.work.map((f) => f.ms) : []));
  if (Number(options.throttle) > 1 && rolled.length) {
    const all = summary(rolled);
    for (const [what, target] of [["median", all.median], ["95th percentile", all.p95], ["99th percentile", all.p99]]) {
      const steady = await steadyLoadUnderThrottling(browser, Number(options.throttle), target);
      console.log(`web test: a load that never varies, of the rolls' ${what} (${target.toFixed(2)} ms), under the same ` +
                  `throttling: median ${steady.median.toFixed(2)}, 95th percentile ${steady.p95.toFixed(2)}, 99th ` +
                  `${steady.p99.toFixed(2)}, slowest ${steady.max.toFixed(2)} ms; ${steady.over} of ${steady.frames} frames over 10 ms`);
    }
  }

  await page.waitForFunction(() => window.Module.rollwayPlayer.winWaitsForTap, { timeout: 30000 })
    .catch(() => fail("the win screen did not ask for its tap within 30 s"));
  // The stars light one after another, the last about 1.5 s of game time after the win: let them all show.
  // With --fixed-frame every frame is 1/60 s of game time, however long it takes.
  if (options.fixedFrame) {
    const from = await page.evaluate(() => rollwayStats.frames);
    await page.waitForFunction((n) => rollwayStats.frames >= n, { timeout: 30000 }, from + 120);
  } else {
    await sleep(2000);
  }
  mkdirSync(options.out, { recursive: true });
  const shot = join(options.out, "web-win.png");
  await page.screenshot({ path: shot });
  say(`win screen: ${shot}`);
  box = await canvasBox();
  const centre = { x: box.left + (firstState.w * box.sx) / 2, y: box.top + (firstState.h * box.sy) * 0.75, id: 1 };
  await touch("touchStart", [centre]);
  await sleep(50);
  await touch("touchEnd", []);
  await page.waitForFunction((played) => window.Module.rollwayPlayer.savedLevel > played && !window.Module.rollwayPlayer.winWaitsForTap,
                             { timeout: 30000 }, levelPlayed)
    .catch(() => fail("the tap on the win screen did not lead on"));
  // The save reaches IndexedDB after the frame that wrote it; give it a moment before leaving the page.
  await sleep(1500);

  await page.goto(base + "?test-hooks" + (choice ? "&" + choice : ""));
  await ready("after the reload");
  await expectVariant(page, "after the reload", threaded);
  const after = await page.evaluate(() => window.Module.rollwayPlayer.savedLevel);
  say(`after the reload: saved level ${after}`);
  // A level chosen with --level is played for that visit only (its address's "level="): the progress of
  // the fresh browser profile stays at level 1.
  const keptLevel = options.level ? 1 : levelPlayed + 1;
  if (after !== keptLevel) fail(`the saved level after a reload is ${after}, not ${keptLevel}`);
  if (problems.length) fail(`the page reported errors: ${problems.slice(0, 3).join(" | ")}`);
  console.log(`web test: level ${levelPlayed} won by touch, level ${after} kept across a reload`);

  // An address that opens a level plays it for that visit only: the saved progress stays as it was.
  await page.goto(base + "?test-hooks&level=1" + (choice ? "&" + choice : ""));
  await ready("the visit to ?level=1");
  const opened = await page.evaluate(() => window.Module.rollwayPlayer.savedLevel);
  if (opened !== 1) fail(`?level=1 opened level ${opened}, not 1`);
  await sleep(1500);
  await page.goto(base + "?test-hooks" + (choice ? "&" + choice : ""));
  await ready("after the visit to ?level=1");
  const unchanged = await page.evaluate(() => window.Module.rollwayPlayer.savedLevel);
  if (unchanged !== after) fail(`after a visit to ?level=1 the saved level is ${unchanged}, not ${after}`);
  say(`?level=1 opened level 1 for its visit; the saved level stayed ${unchanged}`);

  // Storage refused (a private window) and storage full: the game still comes up and says once that
  // progress will not be kept. The first is served by a host that does not isolate the page, so it
  // falls back to the single-threaded variant; the second runs the one with threads.
  const refusals = {
    "storage refused": [false, () => Object.defineProperty(window, "indexedDB", {
      get() { throw new DOMException("refused", "SecurityError"); } })],
    "storage full": [true, () => { IDBObjectStore.prototype.put = function () { throw new DOMException("full", "QuotaExceededError"); }; }],
  };
  for (const [what, [withThreads, refuse]] of Object.entries(refusals)) {
    const other = await browser.newPage();
    const errors = [];
    other.on("pageerror", (e) => errors.push(e.message));
    await other.emulate(PHONE);
    await other.evaluateOnNewDocument(refuse);
    await other.goto((withThreads ? base : plainBase) + "?test-hooks");
    await other.waitForFunction(() => window.rollwayStats && window.rollwayStats.ready, { timeout: 90000 })
      .catch(() => fail(`${what}: the game did not start`));
    const ran = await expectVariant(other, what, withThreads);
    const notice = await other.waitForFunction(() => document.getElementById("notice").textContent, { timeout: 20000 })
      .then((h) => h.jsonValue()).catch(() => "");
    const frames = await other.evaluate(async () => {
      const before = window.rollwayStats.frames;
      await new Promise((r) => setTimeout(r, 500));
      return window.rollwayStats.frames - before;
    });
    if (!/progress (will not be|is not being) kept/i.test(notice)) fail(`${what}: the page did not say progress is not kept`);
    if (frames <= 0) fail(`${what}: the game stopped`);
    if (errors.length) fail(`${what}: the page threw: ${errors[0]}`);
    say(`${what}: the game plays (${ran.script}) and says "${notice}"`);
    await other.close();
  }

  // Saves the browser does not keep, each in a browser context of its own (storage of its own): a
  // transaction that aborts at commit, as a full quota does, and one write that fails after it was asked
  // while the others of its save succeed. Neither may keep a part of the save or pass for success: the
  // page says once that progress is not being kept, the game plays on, and the next change, once the
  // fault is gone, saves it together with all the failed save carried.
  for (const [what, fault] of Object.entries({ "a save aborted at commit": "commit", "a write failing late": "put" })) {
    const context = await browser.createBrowserContext();
    const other = await context.newPage();
    const errors = [];
    other.on("pageerror", (e) => errors.push(e.message));
    await other.emulate(PHONE);
    await other.evaluateOnNewDocument((kind) => {
      window.rollwayFault = kind;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key) {
        const request = put.call(this, value, key);
        if (window.rollwayFault === "put" && key === "/rollway/probe-a") {
          // The error arrives after the call has returned, as the browser's own do.
          queueMicrotask(() => request.dispatchEvent(new Event("error")));
        } else if (window.rollwayFault === "commit") {
          const transaction = this.transaction;
          request.addEventListener("success", () => { try { transaction.abort(); } catch (e) { /* ended */ } });
        }
        return request;
      };
    }, fault);
    await other.goto(base + "?test-hooks");
    await gameReady(other, what);
    // Two files of the game's folder written in one frame, so that one save carries both.
    const write = (files) => other.evaluate((f) => {
      for (const [name, text] of Object.entries(f)) window.Module.FS.writeFile("/rollway/" + name, text);
    }, files);
    const stored = () => other.evaluate(() => new Promise((ok) => {
      const open = indexedDB.open("/rollway");
      open.onerror = () => ok("unreadable");
      open.onsuccess = () => {
        const files = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA");
        const got = {};
        let left = 2;
        for (const name of ["probe-a", "probe-b"]) {
          const get = files.get("/rollway/" + name);
          get.onsuccess = () => {
            got[name] = get.result ? new TextDecoder().decode(get.result.contents) : null;
            if (--left === 0) { open.result.close(); ok(got); }
          };
        }
      };
    }));
    await write({ "probe-a": "first", "probe-b": "first" });
    const notice = await other.waitForFunction(() => {
      const text = document.getElementById("notice").textContent;
      return /not being kept/.test(text) && text;
    }, { timeout: 20000 }).then((h) => h.jsonValue()).catch(() => "");
    if (!/^Progress is not being kept: /.test(notice)) fail(`${what}: the page did not say progress is not being kept`);
    const failed = await stored();
    if (failed["probe-a"] !== null || failed["probe-b"] !== null) fail(`${what}: a part of the failed save was kept: ${JSON.stringify(failed)}`);
    await other.evaluate(() => { window.rollwayFault = ""; });
    await write({ "probe-b": "second" });
    let saved = null;
    for (let wait = 0; wait < 100; wait++) {
      await sleep(100);
      saved = await stored();
      if (saved["probe-b"] === "second") break;
    }
    if (saved["probe-a"] !== "first" || saved["probe-b"] !== "second")
      fail(`${what}: the next change did not save all the failed save carried: ${JSON.stringify(saved)}`);
    const frames = await other.evaluate(async () => {
      const before = window.rollwayStats.frames;
      await new Promise((r) => setTimeout(r, 500));
      return window.rollwayStats.frames - before;
    });
    if (frames <= 0) fail(`${what}: the game stopped`);
    if (errors.length) fail(`${what}: the page threw: ${errors[0]}`);
    say(`${what}: nothing of it kept, the page says "${notice}", the next change saved it all`);
    await context.close();
  }

  // Damaged storage: the game's store in the browser replaced by bytes that are not a store. The next
  // start sets it aside, starts a new one and tells the player.
  {
    const context = await browser.createBrowserContext();
    const first = await context.newPage();
    await first.emulate(PHONE);
    await first.goto(base + "?test-hooks");
    await gameReady(first, "before the storage is damaged");
    await sleep(1500);
    await first.evaluate(() => new Promise((ok, no) => {
      const open = indexedDB.open("/rollway");
      open.onerror = () => no(new Error("the storage cannot be opened"));
      open.onsuccess = () => {
        const transaction = open.result.transaction(["FILE_DATA"], "readwrite");
        const files = transaction.objectStore("FILE_DATA");
        files.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode("not a store at all") }, "/rollway/prefs.db");
        files.delete("/rollway/prefs.db-wal");
        files.delete("/rollway/prefs.db-shm");
        transaction.oncomplete = () => { open.result.close(); ok(); };
        transaction.onabort = () => no(new Error("the damage was not written"));
      };
    }));
    await first.close();
    const second = await context.newPage();
    await second.emulate(PHONE);
    await second.goto(base + "?test-hooks");
    await gameReady(second, "after the storage was damaged");
    const notice = await second.waitForFunction(() => {
      const text = document.getElementById("notice").textContent;
      return /damaged/.test(text) && text;
    }, { timeout: 20000 }).then((h) => h.jsonValue()).catch(() => "");
    if (!notice) fail("damaged storage: the page did not tell the player");
    say(`damaged storage: the page says "${notice}"`);
    await context.close();
  }

  // Installable: the manifest and its icons.
  say(`the manifest: ${await checkManifest(page)}`);

  // Offline: once the service worker has kept the build, the host goes away; the page, reloaded, plays
  // level 1 by touch to its win from what was kept.
  const firstBuild = await page.evaluate(() => window.ROLLWAY_BUILD);
  await buildKept(page, "the first visit");
  await server.close();
  await page.goto(base + "?touch-player&level=1" + (choice ? "&" + choice : ""));
  await gameReady(page, "offline");
  const offlineBuild = await page.evaluate(() => window.ROLLWAY_BUILD.id);
  if (offlineBuild !== firstBuild.id) fail(`offline the page is build ${offlineBuild}, not ${firstBuild.id}`);
  const offline = await playByTouch(page, "offline");
  if (offline !== "won") fail(`offline, level 1 was not won: ${offline}`);
  await page.waitForFunction(() => window.Module.rollwayPlayer.winWaitsForTap, { timeout: 30000 })
    .catch(() => fail("offline: the win screen did not ask for its tap"));
  // A tap on the win screen goes on to level 2, which is saved.
  const size = await page.evaluate(() => ({ w: rollwayStats.width, h: rollwayStats.height }));
  const tap = { x: size.w / 2, y: size.h * 0.75 };
  await relayTouches(await page.createCDPSession(), await canvasBoxOf(page), [{ type: "start", ...tap }, { type: "end", ...tap }]);
  await page.waitForFunction(() => window.Module.rollwayPlayer.savedLevel === 2, { timeout: 30000 })
    .catch(() => fail("offline: the tap on the win screen did not save level 2"));
  // The visit's level was its own ("level=1"): the saved progress is the one the first play left.
  const saved = after;
  say(`offline: level 1 won by touch (${await page.evaluate(() => window.Module.rollwayVariant)}), level 2 reached`);
  await sleep(1500);

  // A second build deployed in place, while a page of the first is open: that page goes on with the first;
  // the next start runs the second, all of it, with the saved level kept, and the first is dropped.
  const secondBuild = deploySecondBuild(served, firstBuild);
  server = await serve(served, true, server.port);
  await page.close();
  const next = await browser.newPage();
  next.on("pageerror", (e) => problems.push(e.message));
  await next.emulate(PHONE);
  await next.goto(base + "?test-hooks" + (choice ? "&" + choice : ""));
  await gameReady(next, "the next start");
  const after2 = await next.evaluate(() => ({
    id: window.ROLLWAY_BUILD.id,
    urls: Object.values(window.ROLLWAY_BUILD.files).map((f) => f.url),
    loaded: performance.getEntriesByType("resource").map((e) => e.name.replace(/^.*\//, "")),
    saved: window.Module.rollwayPlayer.savedLevel,
  }));
  if (after2.id !== secondBuild) fail(`the next start ran build ${after2.id}, not the second one (${secondBuild})`);
  const foreign = after2.loaded.filter((n) => /\.[0-9a-f]{10}\./.test(n) && !after2.urls.includes(n));
  if (foreign.length) fail(`the second build's page loaded files of another build: ${foreign.join(", ")}`);
  if (after2.saved !== saved) fail(`after the update the saved level is ${after2.saved}, not ${saved}`);
  await buildKept(next, "the second build");

  // The game pauses while the page is hidden and while a phone is held sideways, where a card asks to
  // turn it; a desktop window in landscape plays on.
  const advances = async () => {
    const before = await next.evaluate(() => rollwayStats.frames);
    await sleep(700);
    return (await next.evaluate(() => rollwayStats.frames)) > before;
  };
  const card = () => next.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  await next.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  if (await advances()) fail("the game goes on while the page is hidden");
  await next.evaluate(() => { delete document.hidden; document.dispatchEvent(new Event("visibilitychange")); });
  if (!(await advances())) fail("the game did not go on when the page showed again");
  const sideways = { width: 892, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
  const cases = [["a phone sideways", sideways, true], ["a phone upright", PHONE.viewport, false],
                 ["a desktop window in landscape", { width: 1280, height: 720, deviceScaleFactor: 1 }, false]];
  for (const [what, viewport, pauses] of cases) {
    await next.setViewport(viewport);
    await sleep(300);
    if ((await card()) !== pauses) fail(`${what}: the "turn your phone" card is ${pauses ? "not " : ""}shown`);
    if ((await advances()) === pauses) fail(`${what}: the game ${pauses ? "goes on" : "is paused"}`);
  }
  await next.setViewport(PHONE.viewport);
  say("the game pauses while hidden and while a phone is sideways (with its card), not in a desktop window");
  const kept = await next.evaluate(async () => (await caches.keys()).sort());
  if (kept.some((c) => c.startsWith("rollway-build-") && c !== `rollway-build-${secondBuild}`))
    fail(`the first build's cache was not dropped: ${kept.join(", ")}`);
  say(`the next start: build ${secondBuild} (first ${firstBuild.id}), saved level ${after2.saved} kept; caches ${kept.join(", ")}`);
  await next.close();

  // A host that cannot send the isolation headers: the first visit runs the single-threaded game; from
  // the next start the service worker gives the page those headers, and the game with threads runs.
  // (A browser context of its own: the earlier pages on that host have their service worker already.)
  const visits = [];
  const fresh = await browser.createBrowserContext();
  for (const visit of ["first visit", "next start"]) {
    const tab = await fresh.newPage();
    tab.on("pageerror", (e) => problems.push(e.message));
    await tab.emulate(PHONE);
    await tab.goto(plainBase + "?test-hooks");
    await gameReady(tab, `a host without isolation headers, ${visit}`);
    visits.push((await expectVariant(tab, `a host without isolation headers, ${visit}`, visit === "next start")).script);
    if (visit === "first visit") await buildKept(tab, "a host without isolation headers");
    await tab.close();
  }
  await fresh.close();
  say(`a host without isolation headers: ${visits.join(", then ")}`);

  // A first visit over a phone's slow network (1.6 Mbps down, 150 ms each way): when the first picture
  // shows and when the game is playable (its first frame, from which it takes touches). Reported only.
  const slow = await browser.createBrowserContext();
  const tab = await slow.newPage();
  await tab.emulate(PHONE);
  const network = await tab.createCDPSession();
  await network.send("Network.enable");
  await network.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                                                           uploadThroughput: 0.75e6 / 8 });
  await tab.evaluateOnNewDocument(() => {
    const ready = setInterval(() => {
      if (window.rollwayStats && window.rollwayStats.ready) { window.rollwayPlayable = performance.now(); clearInterval(ready); }
    }, 5);
  });
  await tab.goto(base + (choice ? "?" + choice : ""));
  await tab.waitForFunction(() => window.rollwayPlayable, { timeout: 120000 }).catch(() => fail("over a slow network the game did not start"));
  const timing = await tab.evaluate(() => ({
    picture: (performance.getEntriesByName("first-contentful-paint")[0] || { startTime: NaN }).startTime,
    playable: window.rollwayPlayable,
    bytes: performance.getEntriesByType("resource").reduce((sum, e) => sum + e.transferSize, 0) +
           performance.getEntriesByType("navigation")[0].transferSize,
  }));
  await slow.close();
  console.log(`web test: over 1.6 Mbps / 150 ms: first picture ${(timing.picture / 1000).toFixed(2)} s, playable ` +
              `${(timing.playable / 1000).toFixed(2)} s, ${(timing.bytes / 1024).toFixed(0)} KiB transferred`);
  if (problems.length) fail(`the page reported errors: ${problems.slice(0, 3).join(" | ")}`);
  console.log("web test: installable, level 1 won offline, a new build picked up on the next start, threads on a plain host");
  result = 0;
} catch (e) {
  if (e !== null) {
    if (!process.exitCode) console.error(`web test: FAILED: ${e.message}`);
    result = 1;
  }
} finally {
  releaseWorkers();
  releaseFavoured();
  await browser.close();
  server.close();
  plainServer.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(served, { recursive: true, force: true });
}
process.exit(result);
