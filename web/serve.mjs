// Serves the built page: node web/serve.mjs SITE_DIR [PORT] [--lan]
// (or, from a script, serveSite(SITE_DIR, {port, lan}); the browser test and benchmark do).
//
// Static files only, each compressed once (brotli, else gzip, as the browser asks) and kept in
// memory until it changes on disk, with an ETag so that a revisit or the service worker's fetch
// of a file the browser already has costs a 304 and no body. Only this machine can connect
// unless --lan is given, which also listens on the local network's addresses, for a phone.
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

const kept = new Map();  // path -> {mtime, size, etag, plain, br, gzip}, for every site served
function load(path) {
  const stat = statSync(path);
  if (!stat.isFile()) return null;
  const known = kept.get(path);
  if (known && known.mtime === stat.mtimeMs && known.size === stat.size) return known;
  const plain = readFileSync(path);
  const entry = {
    mtime: stat.mtimeMs,
    size: stat.size,
    etag: `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`,
    plain,
    br: brotliCompressSync(plain, { params: { [constants.BROTLI_PARAM_QUALITY]: 9, [constants.BROTLI_PARAM_SIZE_HINT]: plain.length } }),
    gzip: gzipSync(plain, { level: 9 }),
  };
  kept.set(path, entry);
  return entry;
}

function handle(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (pathname.endsWith('/')) pathname += 'index.html';
  const path = normalize(join(root, pathname));
  if (path !== root && !path.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  let entry = null;
  try {
    entry = load(path);
  } catch {
    entry = null;
  }
  if (!entry) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
    return;
  }
  // Always asked again, never stale: the service worker keeps the offline copy, not this cache.
  const headers = {
    'Content-Type': types[extname(path)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: entry.etag,
    Vary: 'Accept-Encoding',
  };
  if (request.headers['if-none-match'] === entry.etag) {
    response.writeHead(304, headers).end();
    return;
  }
  const accepts = String(request.headers['accept-encoding'] || '');
  let body = entry.plain;
  if (/\bbr\b/.test(accepts)) {
    headers['Content-Encoding'] = 'br';
    body = entry.br;
  } else if (/\bgzip\b/.test(accepts)) {
    headers['Content-Encoding'] = 'gzip';
    body = entry.gzip;
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Starts serving `siteDir`; port 0 takes a free one. Resolves once listening, with the address,
// the bytes written to every connection so far (headers and compressed bodies: what a browser
// receives) and close().
export function serveSite(siteDir, { port = 8080, lan = false } = {}) {
  const root = resolve(siteDir);
  const sockets = new Set();
  let closedBytes = 0;
  const server = createServer((request, response) => handle(root, request, response));
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, lan ? '0.0.0.0' : '127.0.0.1', () => {
      const actual = server.address().port;
      done({
        port: actual,
        url: `http://localhost:${actual}/`,
        bytesSent: () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, closedBytes),
        close: () => new Promise((closed) => {
          for (const s of sockets) s.destroy();
          server.close(() => closed());
        }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const lan = args.includes('--lan');
  const [siteDir, portText = '8080'] = args.filter((a) => a !== '--lan');
  const port = Number(portText);
  if (!siteDir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT] [--lan]');
    process.exit(2);
  }
  const site = await serveSite(siteDir, { port, lan });
  console.log(`web: serving ${siteDir} at ${site.url}`);
  if (lan) {
    for (const addresses of Object.values(networkInterfaces())) {
      for (const a of addresses || []) {
        if (a.family === 'IPv4' && !a.internal) console.log(`web: on the local network: http://${a.address}:${site.port}/`);
      }
    }
  }
}
