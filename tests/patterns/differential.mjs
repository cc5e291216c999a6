// Asks Node's own engine and our matcher the same questions, and prints every answer on which they differ.
//
// Usage: node differential.mjs [--sanitized] PROBE [RANDOM [SEED]]
// PROBE is the zunari-pattern-probe program; RANDOM (500 by default) is the number of random triples beside the
// hand-written and long ones. The exit status is 1 when an answer differs, unless ECMAScript refuses the pattern for
// syntax that we keep from another dialect.
//
// Our step limit may stop a search only where Node's engine is slow too: a limit report differs from an answer that
// Node gave within REPORT_ACCEPTED_MS. Node's answers to the long triples are timed in a worker that is stopped after
// NODE_BOUND_MS; where it gave none by then, whatever we answer stands. A sanitized probe has a small part of the
// budget, to end in about the same time, so with --sanitized its limit reports stand and every other answer counts.
import { spawnSync } from "node:child_process";
import { isMainThread, parentPort, Worker, workerData } from "node:worker_threads";
import { EXTENSION, handWritten, long, random } from "./corpus.mjs";

const REPORT_ACCEPTED_MS = 1000;
const NODE_BOUND_MS = 3000;
let sanitized = false;

const units = (text) => Array.from({ length: text.length }, (_, i) => text.charCodeAt(i));
// In pieces, as a call takes only so many arguments.
function text(units) {
    let string = "";
    for (let i = 0; i < units.length; i += 65536)
        string += String.fromCharCode(...units.slice(i, i + 65536));
    return string;
}

// As the language reads a search: the global flag, one search from the start, nothing found from outside the text.
function expected({ pattern, text, start }) {
    let expression;
    try {
        expression = new RegExp(pattern, "g");
    } catch (error) {
        if (error instanceof SyntaxError)
            return { invalid: error.message };
        throw error;
    }
    if (start < 0 || start > text.length)
        return { index: null };
    expression.lastIndex = start;
    const match = expression.exec(text);
    return match ? { index: match.index, groups: [...match].map((group) => group ?? null) } : { index: null };
}

// Node's answers to the long triples, each with the milliseconds that it took; null where it gave none in time.
async function timed(triples) {
    const answers = [];
    while (answers.length < triples.length) {
        const worker = new Worker(new URL(import.meta.url), { workerData: triples.slice(answers.length) });
        const left = triples.length - answers.length;
        await new Promise((resolve, reject) => {
            let timer;
            const stop = () => {
                clearTimeout(timer);
                worker.terminate().then(resolve, reject);
            };
            const wait = () => {
                clearTimeout(timer);
                timer = setTimeout(() => {
                    answers.push(null);
                    stop();
                }, NODE_BOUND_MS);
            };
            let answered = 0;
            worker.on("message", (answer) => {
                answers.push(answer);
                if (++answered === left)
                    stop();
                else
                    wait();
            });
            worker.on("error", (error) => {
                clearTimeout(timer);
                reject(error);
            });
            wait();
        });
    }
    return answers;
}

function answerTimed(triples) {
    for (const triple of triples) {
        const start = performance.now();
        const answer = expected(triple);
        parentPort.postMessage({ ...answer, ms: performance.now() - start });
    }
}

function ours(probe, triples) {
    const questions = triples.map(({ pattern, text, start }) =>
        JSON.stringify({ p: units(pattern), t: units(text), s: start }));
    const run = spawnSync(probe, { input: questions.join("\n") + "\n", maxBuffer: 1 << 30, encoding: "utf8" });
    if (run.status !== 0)
        throw new Error(`${probe} ended with ${run.status ?? run.signal}: ${run.stderr}`);
    const answers = run.stdout.split("\n").filter(Boolean).map((line) => JSON.parse(line));
    if (answers.length !== triples.length)
        throw new Error(`${probe} answered ${answers.length} of ${triples.length} questions`);
    return answers.map((answer) => {
        if (answer.invalid)
            return { invalid: text(answer.invalid) };
        if (answer.failed)
            return { failed: text(answer.failed) };
        if (answer.index === null)
            return { index: null };
        return { index: answer.index, groups: answer.groups.map((group) => group && text(group)) };
    });
}

function same(node, zunari) {
    if ("invalid" in node || "invalid" in zunari)
        return "invalid" in node && "invalid" in zunari;
    return JSON.stringify(node) === JSON.stringify(zunari);
}

// Whether Node was too slow for its answer to hold against ours: no answer in time, or a limit report of ours where
// Node itself took long.
function excused(node, zunari) {
    return node === null || ("failed" in zunari && (sanitized || node.ms >= REPORT_ACCEPTED_MS));
}

// What a random pattern holds of the features on which the hand-written classes dwell.
const FEATURES = [
    ["lookbehind", /\(\?<[=!]/],
    ["reference", /\\[1-9]|\\k/],
    ["empty class", /\[\]/],
    ["quantified group", /\)(?:[*+?]|\{\d)/],
];

function features(pattern) {
    const found = FEATURES.filter(([, test]) => test.test(pattern)).map(([name]) => name);
    return found.length ? ` [${found.join(", ")}]` : "";
}

// A long string as its first units and its length.
function brief(string) {
    if (string.length <= 60)
        return JSON.stringify(string);
    return `${JSON.stringify(string.slice(0, 30))}... (${string.length} units)`;
}

function show(answer) {
    if (answer === null)
        return `no answer in ${NODE_BOUND_MS} ms`;
    if ("ms" in answer) {
        const { ms, ...rest } = answer;
        return `${show(rest)} in ${Math.round(ms)} ms`;
    }
    if ("invalid" in answer)
        return `invalid (${answer.invalid})`;
    if ("failed" in answer)
        return `failed (${answer.failed})`;
    if (answer.index === null)
        return "null";
    return `${answer.index} [${answer.groups.map((group) => group === null ? "null" : brief(group)).join(",")}]`;
}

// Syntax that we may keep from another dialect: the inline case option, possessive quantifiers, atomic groups and
// comments. A pattern that ECMAScript refuses for it is marked, not counted, wherever it comes from.
const EXTENSION_SYNTAX = /\(\?(?:i[):]|>|#)|[*+?}]\+/;

function marked(triple, node, zunari) {
    return triple.cls === EXTENSION
           || ("invalid" in node && !("invalid" in zunari) && EXTENSION_SYNTAX.test(triple.pattern));
}

async function main(...words) {
    sanitized = words[0] === "--sanitized";
    const [probe, count = "500", seed = "1"] = sanitized ? words.slice(1) : words;
    if (!probe) {
        console.error("usage: node differential.mjs [--sanitized] PROBE [RANDOM [SEED]]");
        process.exit(2);
    }
    const triples = [...handWritten(), ...random(Number(seed), Number(count))];
    const longTriples = long();
    const answers = ours(probe, [...triples, ...longTriples]);
    const nodeAnswers = [...triples.map(expected), ...await timed(longTriples)];
    triples.push(...longTriples);

    const classes = new Map();
    const differences = [];
    const slow = [];
    for (const [i, triple] of triples.entries()) {
        const node = nodeAnswers[i];
        const zunari = answers[i];
        const totals = classes.get(triple.cls) ?? { triples: 0, differ: 0, marked: 0 };
        classes.set(triple.cls, totals);
        ++totals.triples;
        if (excused(node, zunari)) {
            slow.push({ ...triple, node, zunari });
            continue;
        }
        const { ms, ...answer } = node;
        if (!same(answer, zunari)) {
            const extension = marked(triple, answer, zunari);
            ++totals[extension ? "marked" : "differ"];
            differences.push({ ...triple, node, zunari, extension });
        }
    }

    const counted = differences.filter(({ extension }) => !extension).length;
    const handCount = triples.length - longTriples.length - Number(count);
    console.log(`${triples.length} triples (${handCount} hand-written, ${longTriples.length} long, ${count} random ` +
                `from seed ${seed}): ${triples.length - differences.length - slow.length} agree, ${counted} differ, ` +
                `${differences.length - counted} marked (syntax kept from another dialect, not counted), ` +
                `${slow.length} left where Node took ${REPORT_ACCEPTED_MS} ms or more` +
                `${sanitized ? " or the sanitized probe reached its limit" : ""}`);
    const column = (number, width) => String(number).padStart(width);
    const line = ({ pattern, text, what, start, node, zunari, cls }) =>
        `  ${JSON.stringify(pattern)} on ${what ?? JSON.stringify(text)} from ${start}: node ${show(node)}, ` +
        `ours ${show(zunari)}${cls === "random" ? features(pattern) : ""}`;
    for (const [cls, totals] of classes) {
        console.log(`  ${cls.padEnd(12)} ${column(totals.triples, 6)} triples ${column(totals.differ, 6)} differ ` +
                    `${column(totals.marked, 4)} marked`);
    }
    for (const extension of [false, true]) {
        for (const [cls] of classes) {
            const here = differences.filter((difference) =>
                difference.cls === cls && difference.extension === extension);
            if (here.length)
                console.log(`\n${cls}${extension && cls !== EXTENSION ? " (marked)" : ""}:`);
            for (const difference of here)
                console.log(line(difference));
        }
    }
    if (slow.length)
        console.log(`\nleft, Node being slow${sanitized ? " or the sanitized probe at its limit" : ""}:`);
    for (const triple of slow)
        console.log(line(triple));
    process.exit(counted ? 1 : 0);
}

if (isMainThread)
    await main(...process.argv.slice(2));
else
    answerTimed(workerData);
