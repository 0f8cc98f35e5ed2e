// Shared by the web-map pages. The query says which picture pixel sits at the map's top-left
// corner (x, y), names the case (id) and may ask to wait for a full-screen window (fill=1); the picture's size comes from /work/picture.json, which
// make_tiles.py writes beside the tiles. A page tells the test what happens by asking the server
// for /event?kind=...: 'ready' once the start view is fully drawn, 'moved' after each pan with
// the picture pixel now at the top-left corner, 'error' for any script error.
'use strict';

const query = new URLSearchParams(location.search);
const start = {x: Number(query.get('x') || 0), y: Number(query.get('y') || 0)};

function report(kind, fields) {
    const params = new URLSearchParams({kind, lib: document.body.dataset.lib,
                                        id: query.get('id') || '', ...fields});
    return fetch('/event?' + params, {cache: 'no-store'}).catch(() => {});
}

window.addEventListener('error', (e) => report('error', {message: String(e.message)}));
window.addEventListener('unhandledrejection', (e) => report('error', {message: String(e.reason)}));

// With fill=1 in the query the page waits until its window fills the screen: a Wayland compositor
// may show the window smaller first and make it full screen a moment later, and a map drawn before
// keeps its centre through the resize, not the picture pixel at its corner.
function whenWindowFillsScreen() {
    if (query.get('fill') !== '1') {
        return Promise.resolve();
    }
    return new Promise((resolve) => {
        const check = () => {
            if (innerWidth >= screen.width && innerHeight >= screen.height) {
                removeEventListener('resize', check);
                resolve();
            }
        };
        addEventListener('resize', check);
        check();
    });
}

function loadPicture() {
    return whenWindowFillsScreen()
        .then(() => fetch('/work/picture.json', {cache: 'no-store'}))
        .then((r) => r.json());
}

// What the page reports about itself with 'ready': the page's size and scale, and whether this
// browser has WebGL (MapLibre needs it) and which renderer draws it.
function pageFacts() {
    const facts = {innerWidth: innerWidth, innerHeight: innerHeight, dpr: devicePixelRatio};
    const gl = document.createElement('canvas').getContext('webgl2') ||
               document.createElement('canvas').getContext('webgl');
    facts.webgl = gl ? (gl instanceof WebGL2RenderingContext ? 'webgl2' : 'webgl') : 'none';
    if (gl) {
        const info = gl.getExtension('WEBGL_debug_renderer_info');
        facts.renderer = gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
    }
    return facts;
}

// Reports 'ready' after two more animation frames, by when the drawn view is on the screen.
function reportReadyAfterPaint(topLeft) {
    requestAnimationFrame(() => requestAnimationFrame(() => {
        document.title = 'ready';
        report('ready', {...pageFacts(), left: topLeft.x, top: topLeft.y});
    }));
}

function reportMoved(topLeft) {
    report('moved', {left: topLeft.x, top: topLeft.y});
}
