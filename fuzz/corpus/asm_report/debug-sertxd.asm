1	debug
2	sertxd
