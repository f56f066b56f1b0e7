// SPDX-License-Identifier: MIT
// The game's rules and log texts, written again here from the game's description, so that
// the browser's game is checked against an account of its own: the board, the legal moves,
// the program's choice, the scoring and every line of the log with its bytes.
'use strict';

const CellSide = 0;
const CellFree = 1;
const CellGreen = 2;
const CellBlue = 3;
const CellSelf = 255;

const ProgramFirst = 'program-first';
const PlayerFirst = 'player-first';

function isSide(p, q) {
    if (p === 0 || q === 0)
        return false;
    const d = Math.abs(p - q);
    return d === 1 || d === 8;
}

class Board {
    constructor() {
        this.cells = new Uint8Array(100);
        this.reset();
    }
    reset() {
        for (let p = 0; p < 10; ++p)
            for (let q = 0; q < 10; ++q)
                this.cells[p * 10 + q] = p === q ? CellSelf : isSide(p, q) ? CellSide : CellFree;
    }
    at(p, q) {
        return this.cells[p * 10 + q];
    }
    canConnect(first, second) {
        return this.at(first, second) === CellFree;
    }
    connect(first, second, color) {
        this.cells[first * 10 + second] = color;
        this.cells[second * 10 + first] = color;
    }
    freeCount() {
        let n = 0;
        for (let p = 0; p < 10; ++p)
            for (let q = p + 1; q < 10; ++q)
                if (this.at(p, q) === CellFree)
                    ++n;
        return n;
    }
    // A board from a list such as "g69 b59 g01": colour letter, then the two points.
    static of(moves) {
        const board = new Board();
        for (const m of moves.split(/\s+/).filter(Boolean))
            board.connect(Number(m[1]), Number(m[2]), m[0] === 'g' ? CellGreen : CellBlue);
        return board;
    }
}

function CountBegunTriangles(board, a, b, color) {
    const inS = v => v === CellFree || v === color;
    let n = 0;
    for (let k = 0; k < 10; ++k) {
        const ak = board.at(a, k);
        const bk = board.at(b, k);
        if ((ak === color && inS(bk)) || (bk === color && inS(ak)))
            ++n;
    }
    return n;
}

function CountOpenTriangles(board, a, b, color) {
    const inS = v => v === CellFree || v === color;
    let n = 0;
    for (let k = 0; k < 10; ++k)
        if (inS(board.at(a, k)) && inS(board.at(b, k)))
            ++n;
    return n;
}

function ChooseProgramMove(board, programColor, playerColor) {
    let best = null;
    let bestC = 100;
    let bestD = 100;
    for (let first = 0; first <= 8; ++first) {
        for (let second = first + 1; second <= 9; ++second) {
            if (board.at(first, second) !== CellFree)
                continue;
            const c = CountBegunTriangles(board, first, second, playerColor);
            const d = CountOpenTriangles(board, first, second, programColor);
            if (c + d <= bestC + bestD) {
                best = [first, second];
                bestC = c;
                bestD = d;
            }
        }
    }
    return best;
}

function ScoreGame(board, programColor, playerColor, programMoves, playerMoves) {
    const lines = [];
    const playerWord = playerColor === CellGreen ? 'зелёного' : 'синего';
    const programWord = playerColor === CellGreen ? 'синего' : 'зелёного';
    let P = 0;
    let Q = 0;
    for (let k = 0; k <= 9; ++k) {
        for (let l = k + 1; l <= 9; ++l) {
            for (let m = l + 1; m <= 9; ++m) {
                const kl = board.at(k, l);
                const lm = board.at(l, m);
                const mk = board.at(m, k);
                if (kl === playerColor && lm === playerColor && mk === playerColor) {
                    lines.push('Треугольник ' + k + l + m + ' - ' + playerWord + ' цвета');
                    ++Q;
                }
                if (kl === programColor && lm === programColor && mk === programColor) {
                    lines.push('Треугольник ' + k + l + m + ' - ' + programWord + ' цвета');
                    ++P;
                }
            }
        }
    }
    if (programMoves + playerMoves === 36)
        lines.push('Конец!!! Сделаны все возможные ходы');
    if (programColor === CellBlue) {
        lines.push('У программа получилось ' + P + ' треугольника синего цвета!');
        lines.push('У игрока получилось ' + Q + ' треугольника зелёного цвета!');
    } else {
        lines.push('У программа получилось ' + P + ' треугольника зелёного цвета!');
        lines.push('У игрока получилось ' + Q + ' треугольника синего цвета!');
    }
    if (P < Q)
        lines.push('Победила программа со счётом ' + Q + ':' + P + '.');
    else if (Q < P)
        lines.push('Победил игрок со счётом ' + P + ':' + Q + '.');
    else
        lines.push('Ничья! Счёт ' + Q + ':' + P + '.');
    return { lines, program: P, player: Q };
}

function StartLines(mode) {
    return mode === ProgramFirst
        ? ['  --Начало игры!--', 'Программа играет зелёым цветом (начинает)', 'Игрок сражаеться синим цветом']
        : ['  --Начало игры!--', 'Программа играет cиним цветом', 'Игрок играет зелёным цветом (начинает)'];
}

const ProgramComments = [
    (A, B) => '  Программа соединяет точки ' + A + ' и ' + B,
    (A, B) => '  Соединив точки ' + A + ' и ' + B + ', программа завершает свой очередной ход',
    (A, B) => '  На этот раз точку ' + A + ' программа воссоединяет с точкой ' + B,
    (A, B) => '  По мнению автора программы сейчас наилудший ход ' + A + ' - ' + B,
    (A, B) => '  Путём сложных вычислений программа пришла к ходу ' + A + ' - ' + B,
    (A, B) => '  Ход ' + A + ' - ' + B + ' по выводам программы является оптимальным',
];

const PlayerComments = [
    (A, B) => '  Игрок соединяет точки ' + A + ' и ' + B,
    (A, B) => '  Как это и не странно, но игрок выбирает точку ' + A + ' и точку ' + B,
    (A, B) => '  Похоже игрок решает сдаться - его ход: ' + A + ' - ' + B,
    (A, B) => '  По мнению игрока сейчас надо соединить точку ' + A + ' с точкой ' + B,
    (A, B) => '  Точки ' + A + ' и ' + B + ' соединяються на всегда игроком',
    (A, B) => '  Результатом какой-то непонятной логики игрока стал ход ' + A + ' - ' + B,
];

// The six lines a move may be commented with.
function CommentChoices(byProgram, N, A, B) {
    return (byProgram ? ProgramComments : PlayerComments).map(piece => 'Ход №' + N + piece(A, B));
}

// One game as the game plays it: the player's moves go in as typed; the program answers.
class Game {
    constructor(mode) {
        this.mode = mode;
        this.programColor = mode === ProgramFirst ? CellGreen : CellBlue;
        this.playerColor = mode === ProgramFirst ? CellBlue : CellGreen;
        this.board = new Board();
        this.programMoves = 0;
        this.playerMoves = 0;
        // Each entry: a fixed line (string) or a comment ({ byProgram, N, A, B }).
        this.entries = StartLines(mode).slice();
        this.finished = false;
        this.savesDue = 0;
        if (mode === ProgramFirst)
            this.programTurn();
    }
    get moveCount() {
        return this.programMoves + this.playerMoves;
    }
    programTurn() {
        if (this.moveCount >= 36)
            return null;
        ++this.programMoves;
        const [a, b] = ChooseProgramMove(this.board, this.programColor, this.playerColor);
        this.board.connect(a, b, this.programColor);
        this.entries.push({ byProgram: true, N: this.moveCount, A: a, B: b });
        this.lastProgramMove = '' + a + b;
        if (this.programMoves >= 18 && this.playerMoves >= 18)
            this.finish();
        return [a, b];
    }
    // What the move button does with the field's text: a refusal's message, or null.
    playerMove(text) {
        if (this.finished || (this.mode === PlayerFirst ? this.programMoves !== this.playerMoves
                                                        : this.programMoves !== this.playerMoves + 1))
            return 'ignored';
        if (text.length !== 2)
            return 'Ошибка ввода! Неверное количество точек!';
        const first = Number(text[0]);
        const second = Number(text[1]);
        if (!this.board.canConnect(first, second))
            return 'Ошибка ввода! Эти точки нельзя соединить!';
        ++this.playerMoves;
        this.board.connect(first, second, this.playerColor);
        this.entries.push({ byProgram: false, N: this.moveCount, A: first, B: second });
        this.programTurn();
        if (this.moveCount === 36 && this.mode === ProgramFirst)
            this.finish();
        return null;
    }
    finish() {
        this.entries.push(...ScoreGame(this.board, this.programColor, this.playerColor,
                                       this.programMoves, this.playerMoves).lines);
        this.finished = true;
        ++this.savesDue;
    }
    // A new game started over this one scores and saves it first, unless it was played
    // to its end and saved then: a finished game is not scored twice.
    finishBeforeNewGame() {
        if (!this.finished)
            this.finish();
    }
    freeMoves() {
        const moves = [];
        for (let p = 0; p < 10; ++p)
            for (let q = p + 1; q < 10; ++q)
                if (this.board.canConnect(p, q))
                    moves.push([p, q]);
        return moves;
    }
    // The log's lines as saved, each comment as the game wrote it; null where a line is
    // not what the game must have written there (with the reason).
    matchLog(lines) {
        const want = this.entries;
        const problems = [];
        if (lines.length !== want.length)
            problems.push('the log has ' + lines.length + ' lines, the game ' + want.length);
        const expected = [];
        for (let i = 0; i < want.length; ++i) {
            const entry = want[i];
            const got = lines[i];
            if (typeof entry === 'string') {
                expected.push(entry);
                if (got !== entry)
                    problems.push('line ' + (i + 1) + ': «' + got + '», want «' + entry + '»');
                continue;
            }
            const choices = CommentChoices(entry.byProgram, entry.N, entry.A, entry.B);
            if (choices.includes(got)) {
                expected.push(got);
            } else {
                expected.push(choices[0]);
                problems.push('line ' + (i + 1) + ': «' + got + '», want one of ' + JSON.stringify(choices));
            }
        }
        // The first few say enough; the rest would only follow from them.
        return { expected, problems: problems.slice(0, 6) };
    }
}

// Windows-1251 for the characters the game's texts hold; anything else is a fault here.
function EncodeCp1251(text) {
    const bytes = [];
    for (const ch of text) {
        const c = ch.codePointAt(0);
        if (c < 0x80)
            bytes.push(c);
        else if (c >= 0x410 && c <= 0x44f)
            bytes.push(c - 0x410 + 0xc0);
        else if (c === 0x401)
            bytes.push(0xa8);
        else if (c === 0x451)
            bytes.push(0xb8);
        else if (c === 0x2116)
            bytes.push(0xb9);
        else
            throw new Error('no Windows-1251 byte here for U+' + c.toString(16));
    }
    return bytes;
}

function DecodeCp1251(bytes) {
    let text = '';
    for (const b of bytes) {
        if (b < 0x80)
            text += String.fromCharCode(b);
        else if (b >= 0xc0)
            text += String.fromCharCode(b - 0xc0 + 0x410);
        else if (b === 0xa8)
            text += 'Ё';
        else if (b === 0xb8)
            text += 'ё';
        else if (b === 0xb9)
            text += '№';
        else
            text += '\ufffd';
    }
    return text;
}

// The saved file: every line in Windows-1251 followed by CR LF, the last one too.
function LogBytes(lines) {
    const bytes = [];
    for (const line of lines)
        bytes.push(...EncodeCp1251(line), 13, 10);
    return Buffer.from(bytes);
}

// The lines of a saved file, and whether it is made as the game makes its files.
function SplitLog(buffer) {
    const text = DecodeCp1251(buffer);
    const problems = [];
    if (!text.endsWith('\r\n'))
        problems.push('the file does not end in CR LF');
    const lines = text.split('\r\n');
    lines.pop();
    for (const [i, line] of lines.entries())
        if (/[\r\n]/.test(line))
            problems.push('line ' + (i + 1) + ' holds a lone CR or LF');
    return { lines, problems };
}

module.exports = {
    CellSide, CellFree, CellGreen, CellBlue, CellSelf, ProgramFirst, PlayerFirst,
    Board, CountBegunTriangles, CountOpenTriangles, ChooseProgramMove, ScoreGame, StartLines,
    CommentChoices, Game, EncodeCp1251, DecodeCp1251, LogBytes, SplitLog,
};
