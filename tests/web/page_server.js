// Serves the built page, and nothing else, from 127.0.0.1 on a free port.

'use strict';

const fs = require('fs');
const http = require('http');

// Resolves to the listening server; the page is at /ballistika.html.
function servePage(pagePath) {
  const body = fs.readFileSync(pagePath);
  const server = http.createServer((request, response) => {
    if (new URL(request.url, 'http://127.0.0.1').pathname !== '/ballistika.html') {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { servePage };
